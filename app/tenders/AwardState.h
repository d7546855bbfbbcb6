#pragma once
// The award state of a public work (column Aggiudicata): the codes 0 to 6 over a window's
// seven options, the state remembered after a record is shown or a change confirmed,
// and the confirmation of a change the user makes while editing.

#include <QList>
#include <QString>

class QRadioButton;
class RecordFormBase;

class AwardState {
public:
    enum Code { Esperire, Aggiudicata, NonAggiudicata, Esperita, NonEsperita, Esclusa, Ultimata };

    // options: the seven buttons in code order; question: what confirm asks (a tender's
    // by default).
    explicit AwardState(QList<QRadioButton *> options, QString question = tenderQuestion());

    // "Attenzione! Confermare la variazione all'aggiudicazione del lavoro pubblico selezionato?"
    static QString tenderQuestion();

    // The code of the option on, read as after a load (1 to 6, then 0); 0 when none is on.
    int shown() const;
    // The state remembered (statoAggiudicazione).
    int remembered() const { return m_remembered; }
    // After a record is shown: remembers the state on.
    void rememberShown() { m_remembered = shown(); }
    bool isOn(Code code) const;
    // Pages of a job won or finished: "Aggiudicata" or "Ultimata".
    bool hasWorkPages() const { return isOn(Aggiudicata) || isOn(Ultimata); }
    // The user turned an option on while the window edits: nothing outside edit or while
    // the window loads; the question; No turns the remembered option back on inside a
    // loading guard and gives it the focus; Yes remembers the option on. True when kept.
    bool confirm(RecordFormBase &form);
    // True while a refused change is being put back.
    bool restoring() const { return m_restoring; }

private:
    QList<QRadioButton *> m_options;
    QString m_question;
    int m_remembered = Esperire;
    bool m_restoring = false;
};
