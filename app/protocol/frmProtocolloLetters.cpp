// Letters from models: a model of the protocol's model folder filled with the first
// recipient as the window shows it, written as a new file in the user's temporary
// folder and opened with the desktop's application.

#include "frmProtocollo.h"
#include "frmGeneraModelloProtocollo.h"

#include <AttachmentsPaths.h>
#include <Desktop.h>
#include <Folders.h>
#include <Globals.h>
#include <OfficeDocs.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QTime>
#include <QUrl>

// Asks for a model, collects the field values by object name, writes the filled letter and opens
// it. Nothing is written if the chooser gives back no name.
void frmProtocollo::cmdWizard_Click()
{
    guarded("cmdWizard_Click", [&] {
        const QString folder = folderPath(PathModelliWord) + QStringLiteral("/Protocollo");
        QString chosen;
        {
            // The inner block destroys the dialog as soon as its result has been copied out,
            // before the document is produced.
            frmGeneraModelloProtocollo chooser(folder, this);
            chooser.exec();
            chosen = chooser.result();
        }
        if (chosen.isEmpty())
            return true;
        const QString model = folder + u'/' + chosen;
        const QString suffix = QFileInfo(chosen).suffix();
        const QString stem = getWinTempDir() + QTime::currentTime().toString(QStringLiteral("HHmmss"));
        // The time gives a name such as 140509.doc; if it is taken, 140509_1.doc and then
        // 140509_2.doc are tried, so an existing letter is not overwritten.
        QString target = stem + u'.' + suffix;
        for (int n = 1; QFileInfo::exists(target); ++n)
            target = stem + u'_' + QString::number(n) + u'.' + suffix;
        // The lookup result is used without a test, so each name must match one given in
        // buildCorrespondent.
        const auto text = [this](const char *name) { return findChild<QLineEdit *>(QLatin1String(name))->text(); };
        QMap<QString, QString> values;
        values.insert(QStringLiteral("[@DEST@]"), text("txtDestinatario1"));
        values.insert(QStringLiteral("[@INDI@]"), text("txtIndirizzoDestinatario1"));
        values.insert(QStringLiteral("[@CAP@]"), text("txtCAPDestinatario1"));
        values.insert(QStringLiteral("[@CITT@]"), text("txtCittaDestinatario1"));
        values.insert(QStringLiteral("[@PROV@]"), text("txtProvDestinatario1"));
        // The nation field itself goes into the letter, not the label beside it.
        values.insert(QStringLiteral("[@NAZI@]"), text("txtNazioneDestinatario1"));
        values.insert(QStringLiteral("[@EMAI@]"), text("txtEmail"));
        // Returning here keeps the desktop from opening a letter that was not produced.
        if (!getWordFile(model, target, values))
            return false;
        zelmor::office::Desktop::current().openUrl(QUrl::fromLocalFile(target));
        return true;
    });
}
