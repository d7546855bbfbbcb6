#include "frmArticoli.h"

#include <LookupField.h>
#include <Lookups.h>
#include <NewRecordEditor.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("Articoli");
constexpr int kTwipsPerPixel = 15;

struct LookupWidgets {
    QLineEdit *box;
    QLabel *label;
    QPushButton *button;
};

LookupWidgets addLookupRow(QFormLayout *layout, QWidget *parent, const char *box, const char *label, int index,
                           const QString &caption)
{
    LookupWidgets w{new QLineEdit(parent), new QLabel(parent), new QPushButton(QStringLiteral("..."), parent)};
    w.box->setObjectName(QLatin1String(box));
    w.box->setMaxLength(10);
    w.label->setObjectName(QLatin1String(label));
    w.button->setObjectName(QStringLiteral("cmdSfoglia_%1").arg(index));
    auto *row = new QHBoxLayout;
    row->addWidget(w.box);
    row->addWidget(w.button);
    row->addWidget(w.label, 1);
    layout->addRow(caption, row);
    return w;
}

BrowseRequest searchOf(const QString &table)
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT RID, Codice, Descrizione FROM ") + table + QStringLiteral(" ORDER BY Descrizione");
    request.showNew = true;
    request.filterColumn = 2;
    return request;
}

} // namespace

frmArticoli::frmArticoli(QWidget *parent) : CodeTableForm(parent)
{
    setObjectName(QStringLiteral("frmArticoli"));
    setCaption(kTitle);
    fraMain()->setTitle(kTitle);
    resize(8970 / kTwipsPerPixel, 2865 / kTwipsPerPixel);
    setKeepCase(true);
    txtCodice()->setMaxLength(20);

    const LookupWidgets unit = addLookupRow(fieldsLayout(), fraMain(), "txtUnitaMisura", "lblUnitaMisura", 1,
                                            QStringLiteral("Unità di Mis."));
    const LookupWidgets brand =
        addLookupRow(fieldsLayout(), fraMain(), "txtMarca", "lblMarca", 2, QStringLiteral("Marca"));
    m_unita = new LookupField(unit.box, unit.label, unit.button, validaUnitaMisura,
                              [] { return searchOf(QStringLiteral("UnitaMisura")); });
    m_marca = new LookupField(brand.box, brand.label, brand.button, validaMarca,
                              [] { return searchOf(QStringLiteral("Marche")); });
    fields().lookup(QStringLiteral("FK_UnitaMisura"), QStringLiteral("Unità di Mis."), m_unita,
                    QStringLiteral("um.Codice AS CodUnitaMisura"), QStringLiteral("um.Descrizione AS DescUnitaMisura"));
    fields().lookup(QStringLiteral("FK_Marca"), QStringLiteral("Marca"), m_marca,
                    QStringLiteral("m.Codice AS CodMarca"), QStringLiteral("m.Descrizione AS DescMarca"));
    setTable(QStringLiteral("Articoli"));

    m_frmUM = new NewRecordEditor(this);
    m_frmSimpleForm = new NewRecordEditor(this);
    connect(m_unita, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = QStringLiteral("UnitaMisura");
        m_frmUM->open(QStringLiteral("frmUM"), request, m_unita);
    });
    connect(m_marca, &LookupField::newRequested, this, [this] {
        OpenRequest request;
        request.key = request.caption = request.table = QStringLiteral("Marche");
        request.keepCase = false;
        m_frmSimpleForm->open(QStringLiteral("frmSimpleForm"), request, m_marca);
    });
    fitDesignToFields();
}

frmArticoli::~frmArticoli() = default;

bool frmArticoli::startMe(const OpenRequest &request)
{
    if (!start(QStringLiteral("frmArticoli"), request))
        return false;
    if (!isEditing() && shownRID() <= 0)
        setWindowTitle(kTitle);
    return true;
}

QString frmArticoli::tableAlias() const
{
    return QStringLiteral("a");
}

QString frmArticoli::fromClause() const
{
    return QStringLiteral("(Articoli a LEFT JOIN UnitaMisura um ON a.FK_UnitaMisura = um.RID) "
                          "LEFT JOIN Marche m ON a.FK_Marca = m.RID");
}

void frmArticoli::clearFields()
{
    CodeTableForm::clearFields();
    setWindowTitle(kTitle);
}

void frmArticoli::showRow(const AdoRecordset &row)
{
    CodeTableForm::showRow(row);
    setWindowTitle(QStringLiteral("Articolo: ") + txtDescrizione()->text());
    // A missing unit or brand leaves an empty tag.
    for (LookupField *lookup : {m_unita, m_marca})
        if (lookup->id() <= 0)
            lookup->box()->setProperty("tag", QString());
}

BrowseRequest frmArticoli::browseRequest() const
{
    BrowseRequest request;
    request.sql = QStringLiteral("SELECT Articoli.RID, Articoli.CODICE, Articoli.Descrizione, Marche.Descrizione as "
                                 "Marca FROM Articoli LEFT JOIN Marche ON Articoli.FK_Marca = Marche.RID");
    request.currentRID = shownRID();
    request.filterColumn = 2;
    return request;
}
