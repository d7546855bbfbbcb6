#pragma once
// The counterpart and job criteria of the document searches: the counterpart's number
// with its browse button (cmdSfoglia_0) and name, the job's kind ("Pubblico",
// "Privato", "Tutti" in the frame "Cantiere") and its number with its browse button
// (cmdSfoglia_1) and subject. The boxes keep the chosen record's RID in their property
// "Tag" ("-1" when none). F3 in a box browses, leaving it checks it, a click on a kind
// checks the job number again.
//
//   m_criteria = new TrovaCriteria(QStringLiteral("frmTrovaPlus"), frame, grid, 1);
//   parts << m_criteria->conditions({"td.FK_Contatto", "ga.Numero", "la.Numero", "td.FK_RifGara", ...});
//
// The conditions bind every value; with "Tutti" the job number is the number the typed
// text begins with (0 when none), compared with both jobs' numbers.

#include <SqlValues.h>

#include <QObject>
#include <QPointer>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeView;
class QWidget;
class frmActivePreview;

class TrovaCriteria : public QObject {
    Q_OBJECT
public:
    enum Cantiere { Nessuno, Pubblico, Privato, Tutti };
    // The columns the conditions compare.
    struct Columns {
        QString contropartita; // the counterpart's RID ("td.FK_Contatto")
        QString numeroGara;    // the tender's and the private work's numbers ("ga.Numero")
        QString numeroLavoro;
        QString gara; // the tender's and the private work's RIDs ("td.FK_RifGara")
        QString lavoro;
    };

    // Builds the counterpart line at row and the frame "Cantiere" at row + 1 of grid,
    // four columns wide; owner names the window in the error reports.
    TrovaCriteria(const QString &owner, QWidget *frame, QGridLayout *grid, int row);

    QLineEdit *txtContropartita() const { return m_txtContropartita; }
    QLineEdit *txtCantiere() const { return m_txtCantiere; }
    Cantiere tipoCantiere() const;

    // The counterpart's number: a number becomes four digits; found, its number, name
    // and RID; not found, tag "-1" and false (the caller keeps the focus there).
    bool txtContropartita_Validate();
    // The job's number by the kind: a tender or a private work found by number, or
    // emptied after the validator's message; "Tutti" keeps it as a generic number.
    void txtCantiere_Validate();
    // 0 the counterpart pick ("Nuovo" opens a new contact), 1 the job pick.
    void cmdSfoglia_Click(int index);
    // "Nuova Ricerca": both boxes and names emptied, tags "-1", "Tutti".
    void clear();

    // The counterpart's and the job's conditions, in that order, for what is typed.
    QList<BoundSql> conditions(const Columns &columns) const;

    // The list as pages under caption: "Nessun criterio di ricerca da stampare" when it
    // holds no row; the preview window opened, or null.
    static frmActivePreview *printList(QTreeView *list, const QString &caption);

    static QString tag(const QLineEdit *box);
    static void setTag(QLineEdit *box, qint32 rid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickCantiere(bool publicWorks);
    void pickContropartita();
    void openNewContact();

    QString m_owner;
    QLineEdit *m_txtContropartita = nullptr;
    QLabel *m_lblContropartita = nullptr;
    QRadioButton *m_optPubblico = nullptr;
    QRadioButton *m_optPrivato = nullptr;
    QRadioButton *m_optTutti = nullptr;
    QLineEdit *m_txtCantiere = nullptr;
    QLabel *m_lblCantiere = nullptr;
    QPointer<QWidget> m_newContact;
};
