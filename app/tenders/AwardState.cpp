/*
 * Asks the user to confirm a change among radio buttons, each found in the list by its state code.
 * A confirmed choice is remembered, and a refusal checks the remembered button again. Reading the
 * current state asks nothing.
 */
#include "AwardState.h"

#include <Dialogs.h>
#include <RecordFormBase.h>

#include <QRadioButton>

#include <utility>

AwardState::AwardState(QList<QRadioButton *> options, QString question)
    : m_options(std::move(options)), m_question(std::move(question))
{
}

QString AwardState::tenderQuestion()
{
    return QStringLiteral("Attenzione! Confermare la variazione all'aggiudicazione del lavoro pubblico selezionato?");
}

bool AwardState::isOn(Code code) const
{
    // The list may be shorter than the codes; a code past its end counts as off.
    return code < m_options.size() && m_options.at(code)->isChecked();
}

int AwardState::shown() const
{
    for (Code code : {Aggiudicata, NonAggiudicata, Esperita, NonEsperita, Esclusa, Ultimata, Esperire})
        if (isOn(code))
            return code;
    return Esperire;
}

bool AwardState::confirm(RecordFormBase &form)
{
    // Outside editing or while loading, the change passes unasked and the remembered code stays as
    // it was.
    if (!form.isEditing() || form.loading())
        return true;
    using namespace zelmor::ui;
    if (MsgBox(m_question, vbYesNo + vbExclamation) == vbYes) {
        // A confirmation reads "Da esperire" before the states of a held tender.
        for (Code code : {Aggiudicata, NonAggiudicata, Esperire, Esperita, NonEsperita, Esclusa, Ultimata})
            if (isOn(code)) {
                m_remembered = code;
                break;
            }
        return true;
    }
    // Without a remembered code in range, a refusal leaves the buttons alone but still returns
    // false.
    if (m_remembered >= 0 && m_remembered < m_options.size()) {
        RecordFormBase::LoadingGuard guard(form);
        m_restoring = true;
        m_options.at(m_remembered)->setChecked(true);
        m_options.at(m_remembered)->setFocus();
        m_restoring = false;
    }
    return false;
}
