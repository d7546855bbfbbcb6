// The two maintenance plans of the vehicle card: the km plan (lswRicerca, one line
// per ordinary intervention kind with its interval in km, a stored line deleted at
// once) and the periodic plan (flxInterventiTemp, one row per time-based kind with
// its reference day and month and its period), both written in the save's
// transaction.
//
// Each plan is a ChildList over its grid with a ChildTable bound to it: the list's
// mandatory lines are controllaIntervento / controllaInserimentoIntTemp, its duplicate
// question controllaPresenzaIntervento / controllaPresenzaIntTemp, its double click
// lswRicerca_DblClick / flxInterventiTemp_DblClick and its highlight checkFlexGrid;
// the table's load and save are showInterventi / showInterventiTemp and
// saveTipoInterventi / saveTipoInterventiTemp; the kinds' code boxes are LookupFields
// (txtIntervento_LostFocus, txtInterventoTemp_LostFocus).

#include "frmVeicoli.h"

#include <CAdoSqlServer.h>
#include <ChildGrid.h>
#include <ChildList.h>
#include <ChildTable.h>
#include <Formatting.h>
#include <Globals.h>
#include <LookupField.h>
#include <LookupRow.h>
#include <Lookups.h>
#include <UltimoIntervento.h>
#include <VbDates.h>
#include <VbNumbers.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kForm = QStringLiteral("frmVeicoli");

struct Period {
    const char *text;
    int months;
};
const Period kPeriods[] = {
    {"Trimestrale", 3}, {"Quadrimestrale", 4}, {"Semestrale", 6}, {"Annuale", 12}, {"Biennale", 24}};

QString periodText(int months)
{
    for (const Period &p : kPeriods)
        if (p.months == months)
            return QLatin1String(p.text);
    return {};
}

int leadingNumber(const QString &text)
{
    return int(zelmor::vb::Val(text));
}

// The grid's caption padded to its length: the blanks set the column's width.
QString padded(const char *caption, int length)
{
    return QString::fromUtf8(caption).leftJustified(length);
}

QPushButton *actionButton(QWidget *parent, QHBoxLayout *row, int index)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("cmdAction_%1").arg(index));
    row->addWidget(button);
    return button;
}

} // namespace

QString frmVeicoli::dayMonthText(const QDate &date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1 - %2").arg(date.day(), 2, 10, QLatin1Char('0')).arg(zelmor::vb::MonthName(date.month()));
}

// 29 February falls on the 28th in a common year.
QDate frmVeicoli::dayMonthDate(const QString &text, int year)
{
    const QString day = text.section(QStringLiteral(" - "), 0, 0).trimmed();
    const QString month = text.section(QStringLiteral(" - "), 1).trimmed();
    bool ok = false;
    const int d = day.toInt(&ok);
    if (!ok)
        return {};
    for (int m = 1; m <= 12; ++m) {
        if (zelmor::vb::MonthName(m).compare(month, Qt::CaseInsensitive) != 0)
            continue;
        QDate date(year, m, d);
        if (!date.isValid() && m == 2 && d == 29)
            date = QDate(year, 2, 28);
        return date;
    }
    return {};
}

void frmVeicoli::buildPlans()
{
    // The km plan.
    QGroupBox *ordinari = frame(2, QStringLiteral("Interventi Ordinari"));
    auto *km = new QFormLayout(ordinari);
    auto *kmButtons = new QHBoxLayout;
    kmButtons->addStretch();
    for (int i = 0; i < 3; ++i)
        cmdAction[i] = actionButton(ordinari, kmButtons, i);
    km->addRow(kmButtons);
    m_intervento = addLookupRow(km,
                                {QStringLiteral("Tipo Intervento"), QStringLiteral("txtIntervento"),
                                 QStringLiteral("lblintervento"), QStringLiteral("cmdSfoglia_1")},
                                validaIntervento, [] { return codeSearch("InterventiOrdinari"); })
                       .field;
    txtKm = new QLineEdit(QStringLiteral("0,00"), ordinari);
    txtKm->setObjectName(QStringLiteral("txtKm"));
    km->addRow(QStringLiteral("Km."), txtKm);
    // Enter (or Tab) after the km reaches the add button.
    setTabOrder(txtKm, cmdAction[0]);
    lswRicerca = new ChildGrid(QStringLiteral("lswRicerca"));
    addOverlay(2, lswRicerca);

    // The periodic plan.
    QGroupBox *temporali = frame(3, QStringLiteral("Interventi temporali"));
    auto *temp = new QFormLayout(temporali);
    auto *tempButtons = new QHBoxLayout;
    tempButtons->addStretch();
    for (int i = 3; i < 6; ++i)
        cmdAction[i] = actionButton(temporali, tempButtons, i);
    temp->addRow(tempButtons);
    m_interventoTemp = addLookupRow(temp,
                                    {QStringLiteral("Tipo Intervento"), QStringLiteral("txtInterventoTemp"),
                                     QStringLiteral("lblInterventoTemp"), QStringLiteral("cmdSfoglia_2")},
                                    validaInterventoTemp, [] { return codeSearch("InterventiTemporali"); })
                           .field;
    dtpDataInterventoTemp = new QDateEdit(QDate::currentDate(), temporali);
    dtpDataInterventoTemp->setObjectName(QStringLiteral("dtpDataInterventoTemp"));
    dtpDataInterventoTemp->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    dtpDataInterventoTemp->setDisplayFormat(QStringLiteral("dd MMMM"));
    dtpDataInterventoTemp->setCalendarPopup(true);
    temp->addRow(QStringLiteral("Data"), dtpDataInterventoTemp);
    cmbPeriodo = new QComboBox(temporali);
    cmbPeriodo->setObjectName(QStringLiteral("cmbPeriodo"));
    for (const Period &p : kPeriods)
        cmbPeriodo->addItem(QLatin1String(p.text), p.months);
    temp->addRow(QStringLiteral("Periodo"), cmbPeriodo);
    flxInterventiTemp = new ChildGrid(QStringLiteral("flxInterventiTemp"));
    addOverlay(3, flxInterventiTemp);

    for (int i = 0; i < 6; ++i)
        connect(cmdAction[i], &QPushButton::clicked, this, [this, i] { cmdAction_Click(i); });

    // The km lines: description, km, stored ID, kind ID, kind code.
    m_km = new ChildList(kForm, lswRicerca, this);
    m_km->bindLookup(4, 0, 3, m_intervento);
    m_km->bind(
        1,
        [this] {
            const QString typed = txtKm->text().trimmed();
            return formattaIntero(zelmor::vb::IsNumeric(typed) ? QVariant(zelmor::vb::CLng(typed)) : QVariant(0));
        },
        [this](const QString &cell) { txtKm->setText(cell); }, [this] { txtKm->setText(QStringLiteral("0,00")); });
    m_km->setMandatoryHead(QStringLiteral("Attenzione:\n"));
    m_km->addMandatory(QStringLiteral(" - Campo [Intervento] Obbligatorio."),
                       [this] { return m_intervento->id() <= 0; });
    m_km->addMandatory(QStringLiteral(" - Campo [Kilometri] Obbligatorio."),
                       [this] { return zelmor::vb::Val(txtKm->text()) <= 0; });
    // A kind is the same when its description is, blanks aside and letter case kept.
    m_km->setDuplicateQuestion(
        0, [this](const QString &cell) { return cell.trimmed() == m_intervento->label()->text().trimmed(); },
        [](int) { return QStringLiteral("Tipo intervento gia presente nell'elenco. Modificare quello esistente?"); });
    m_km->setStoredIdColumn(2);
    m_km->setStoredRemoval([this](qint32 rid) {
        return mAdo && mAdo->executeSQL(QStringLiteral("DELETE FROM VeicoliInterventiOrdinari WHERE RID = ?"), {rid},
                                        label("delIntervento"));
    });
    m_km->setRemoveQuestion([this](int row) {
        return QStringLiteral("Sicuri di voler eliminare l'intervento: [ ") + lswRicerca->textMatrix(row, 0) +
               QStringLiteral(" ]?");
    });
    m_km->setTakenRowReplaced(false);
    m_km->setFirstField(m_intervento->box());
    connect(m_km, &ChildList::rowTaken, this, [this] { cmdAction[2]->setEnabled(true); });

    ChildTable &ordinary =
        addChild({QStringLiteral("VeicoliInterventiOrdinari"), QStringLiteral("FK_Veicolo")}).bind(m_km).idCell(2);
    ordinary.lookup(QStringLiteral("FK_TipoIntervento"), 3, QStringLiteral("InterventiOrdinari"), 4, 0);
    ordinary.integer(QStringLiteral("Km"), 1, QStringLiteral("###,##0"));

    // The periodic rows: stored ID, description, day and month, period, kind ID, kind
    // code, months.
    m_periodic = new ChildList(kForm, flxInterventiTemp, this);
    m_periodic->bindLookup(5, 1, 4, m_interventoTemp);
    m_periodic->bind(
        2, [this] { return dayMonthText(dtpDataInterventoTemp->date()); },
        [this](const QString &cell) {
            const QDate date = dayMonthDate(cell, QDate::currentDate().year());
            if (date.isValid())
                dtpDataInterventoTemp->setDate(date);
        },
        [this] { dtpDataInterventoTemp->setDate(QDate::currentDate()); });
    m_periodic->bind(
        3, [this] { return cmbPeriodo->currentText(); }, [](const QString &) {});
    m_periodic->bind(
        6, [this] { return cmbPeriodo->currentData().toString(); },
        [this](const QString &cell) {
            const int entry = cmbPeriodo->findData(leadingNumber(cell));
            if (entry >= 0)
                cmbPeriodo->setCurrentIndex(entry);
        });
    m_periodic->setMandatoryHead(QStringLiteral("Attenzione! Le seguenti informazioni sono obbligatorie:\n\n"));
    m_periodic->addMandatory(QStringLiteral(" - Il campo [Intervento] è obbligatorio."),
                             [this] { return m_interventoTemp->id() <= 0; });
    // A kind is the same by its ID; every row holding it asks, the last answer decides.
    m_periodic->setDuplicateQuestion(
        4, [this](const QString &cell) { return leadingNumber(cell) == m_interventoTemp->id(); },
        [](int row) {
            return QStringLiteral("L'intervento scelto è già presente alla riga [%1].\nModificare quello presente?")
                .arg(row);
        },
        true);
    m_periodic->setStoredIdColumn(0);
    m_periodic->setFirstField(m_interventoTemp->box());
    connect(m_periodic, &ChildList::rowTaken, this, [this] { cmdAction[5]->setEnabled(true); });

    ChildTable &periodic = addChild({QStringLiteral("VeicoliInterventiTemporali"), QStringLiteral("FK_Veicolo")})
                               .bind(m_periodic)
                               .idCell(0);
    periodic.lookup(QStringLiteral("FK_TipoIntervento"), 4, QStringLiteral("InterventiTemporali"), 5, 1);
    // A row written takes its day and month in the year of the save.
    periodic
        .computed(QStringLiteral("Data"), 2, FieldKind::Date,
                  [this](const QStringList &cells, int) {
                      const int year = (m_saveDay ? m_saveDay() : zelmor::vb::Date().date()).year();
                      const QDate date = dayMonthDate(cells.value(2), year);
                      return date.isValid() ? QVariant(date) : nullOf(FieldKind::Date);
                  })
        .shows([](const QVariant &stored) {
            return stored.isNull() ? QString() : dayMonthText(zelmor::vb::CDate(stored).date());
        });
    periodic.integer(QStringLiteral("Periodo"), 6);
    periodic.computed({}, 3, FieldKind::Text, [](const QStringList &cells, int) {
        return QVariant(periodText(leadingNumber(cells.value(6))));
    });
    // The kind's latest execution (none yet for a new vehicle).
    periodic.computed(QStringLiteral("ULTIMOINTERVENTO"), -1, FieldKind::Date, [this](const QStringList &cells, int) {
        return ultimoIntervento(shownRID(), leadingNumber(cells.value(4)));
    });
}

void frmVeicoli::formattaLista()
{
    lswRicerca->setRows(1);
    lswRicerca->setFormatString(
        QStringLiteral("<Tipo Intervento|>a Km.|<Rid intervento|<ID Tipo interv|<Cod Tipo interv"));
    lswRicerca->setColWidth(0, 7100);
    lswRicerca->setColWidth(1, 2000);
    for (int col = 2; col < 5; ++col)
        lswRicerca->setColWidth(col, 0);
    lswRicerca->applyHighlight();
}

void frmVeicoli::formattaGriglia()
{
    flxInterventiTemp->setRows(1);
    flxInterventiTemp->setFormatString(QStringList{padded("RID", 7), padded("Tipo Intervento", 112), padded("Data", 30),
                                                   padded("Periodo", 37), padded("ID_INTERVENTO", 13),
                                                   padded("COD_INTERVENTO", 14), padded("ID_PERIODO", 10)}
                                           .join(u'|'));
    for (int col : {0, 4, 5, 6})
        flxInterventiTemp->setColWidth(col, 0);
    flxInterventiTemp->applyHighlight();
}

void frmVeicoli::cmdAction_Click(int index)
{
    switch (index) {
    case 0:
        addIntervento();
        break;
    case 1:
        m_km->newLine();
        break;
    case 2:
        delIntervento();
        break;
    case 3:
        addInterventoTemp();
        break;
    case 4:
        m_periodic->newLine();
        break;
    case 5:
        delInterventoTemp();
        break;
    default:
        break;
    }
}

void frmVeicoli::addIntervento()
{
    m_km->confirm();
}

// A stored line leaves the database at once; the other lines stay as they are.
void frmVeicoli::delIntervento()
{
    const bool removed = m_km->removeLine();
    if (!removed && m_km->removalRefused())
        return;
    pulisciIntervento();
    cmdAction[2]->setEnabled(false);
}

void frmVeicoli::addInterventoTemp()
{
    if (m_periodic->confirm())
        cmdAction[5]->setEnabled(false);
}

void frmVeicoli::delInterventoTemp()
{
    const bool hadRows = flxInterventiTemp->rows() > 1;
    if (m_periodic->removeLine() || !hadRows)
        cmdAction[5]->setEnabled(false);
}

void frmVeicoli::pulisciIntervento()
{
    m_intervento->clear();
    txtKm->setText(QStringLiteral("0,00"));
}

void frmVeicoli::pulisciInterventoTemp()
{
    m_interventoTemp->clear();
    dtpDataInterventoTemp->setDate(QDate::currentDate());
}
