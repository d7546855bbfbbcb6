// The buttons over the first two pages (search, zooms, new call), which work in view as
// in edit, and the field each page focuses in edit.

#include "frmContatti.h"

#include <FileOpen.h>
#include <LookupField.h>
#include <Mail.h>
#include <WindowRegistry.h>

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

namespace {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

// A row of buttons under the fields of frames 0 and 1, laid over the frame so that the
// frame's disabling in view leaves them working.
void frmContatti::buildPageButtons()
{
    const auto bar = [this](int n, const std::vector<QPushButton *> &buttons) {
        auto *row = new QWidget(this);
        row->setObjectName(QStringLiteral("picPulsanti_") + QString::number(n));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        for (QPushButton *b : buttons) {
            if (QLayout *old = b->parentWidget() ? b->parentWidget()->layout() : nullptr)
                old->removeWidget(b);
            b->setParent(row);
            h->addWidget(b);
        }
        h->addStretch();
        addOverlay(n, row, OverlaySize::Fixed);
    };
    std::vector<QPushButton *> zoom;
    const char *const captions[] = {"Categoria", "Società", "Nazione", "E-mail", "Sito Web", "Nazione casa"};
    for (int i = 0; i < 6; ++i) {
        zoom.push_back(button(this, QStringLiteral("cmdZoom_") + QString::number(i), QString::fromUtf8(captions[i])));
        connect(zoom.back(), &QPushButton::clicked, this, [this, i] { cmdZoom_Click(i); });
    }
    QPushButton *call = button(this, QStringLiteral("cmdSfoglia_5"), QStringLiteral("Nuova chiamata"));
    connect(call, &QPushButton::clicked, this, [this] { newCall(); });
    bar(0, {cmdSfoglia(), zoom[0], zoom[1], call});
    bar(1, {zoom[2], zoom[5], zoom[3], zoom[4]});
}

// Zoom 0, 1, 2 and 5 open the linked record in a window of its own (nothing comes
// back from it), 3 and 4 start a mail and the web site.
void frmContatti::cmdZoom_Click(int index)
{
    guarded("cmdZoom_Click", [this, index] {
        const auto openLinked = [](const QString &type, qint32 rid, OpenRequest request) {
            if (rid < 1)
                return;
            request.rid = rid;
            request.startNew = false;
            WindowRegistry::instance().open(type, WindowRegistry::New, request);
        };
        const QString simpleForm = QStringLiteral("frmSimpleForm");
        const QString nazioni = QStringLiteral("Nazioni");
        switch (index) {
        case 0: {
            const QString categorie = QStringLiteral("CategorieContatti");
            openLinked(simpleForm, m_categoria->id(),
                       codeTableRequest(categorie, QStringLiteral("Categorie Contatti"), categorie));
            break;
        }
        case 1:
            openLinked(QStringLiteral("frmContatti"), m_societa->id(), OpenRequest{});
            break;
        case 2:
            openLinked(simpleForm, m_nazione->id(), codeTableRequest(nazioni, nazioni, nazioni));
            break;
        case 3: {
            QString address = findChild<QLineEdit *>(QStringLiteral("txtEmail"))->text();
            newMail(address);
            break;
        }
        case 4: {
            // browserNavigate puts a scheme in front of its argument: the field keeps its text.
            QString address = findChild<QLineEdit *>(QStringLiteral("txtSitoWeb"))->text();
            browserNavigate(address);
            break;
        }
        case 5:
            openLinked(simpleForm, m_nazioneCasa->id(), codeTableRequest(nazioni, nazioni, nazioni));
            break;
        default:
            break;
        }
        return true;
    });
}

// Browse index 5: a new phone call whose caller is this contact, once it is saved.
void frmContatti::newCall()
{
    guarded("cmdSfoglia_Click", [this] {
        if (shownRID() <= 0)
            return true;
        OpenRequest request;
        request.rid = -1;
        request.contactRID = shownRID();
        WindowRegistry::instance().open(QStringLiteral("frmChiamata"), WindowRegistry::New, request);
        return true;
    });
}

QWidget *frmContatti::pageFocusField(int frame) const
{
    switch (frame) {
    case 0:
        return txtNumero;
    case 1:
        return findChild<QLineEdit *>(QStringLiteral("txtIndirizzo"));
    case 2:
        return txtAnnotazioni;
    case 4:
        return nullptr;
    default:
        return PagedRecordForm::pageFocusField(frame);
    }
}
