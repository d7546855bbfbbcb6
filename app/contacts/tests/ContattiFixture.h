#pragma once
// The address book of the contact window's tests: ten public contacts (RID 101-110,
// "Contatto A" to "Contatto J", numbers 11 to 19 and 12345), one private to another
// user (111) and one private to the current user (112, "Mio Privato"); two categories,
// two nations, two titles, a payment term.

#include <RecordWindowDriver.h>

#include <frmContatti.h>

#include <QLineEdit>
#include <QtTest>

namespace zelmor::test {

inline const QString kContatti = QStringLiteral("frmContatti");

inline void addCodes(TestSession &s)
{
    s.exec(QStringLiteral("INSERT INTO CategorieContatti (RID, CODICE, DESCRIZIONE) VALUES (1, 'CLI', 'Clienti'), "
                          "(2, 'FOR', 'Fornitori')"));
    s.exec(QStringLiteral("INSERT INTO Nazioni (RID, CODICE, DESCRIZIONE) VALUES (1, 'IT', 'Italia'), "
                          "(2, 'FR', 'Francia')"));
    s.exec(QStringLiteral("INSERT INTO Titoli (RID, CODICE, DESCRIZIONE) VALUES (1, 'SIG', 'Sig.'), "
                          "(2, 'DOT', 'Dott.')"));
    s.exec(QStringLiteral("INSERT INTO Pagamenti (RID, CODICE, DESCRIZIONE) VALUES (1, 'RB30', 'Ri.Ba. 30')"));
}

inline void addContacts(TestSession &s)
{
    addCodes(s);
    for (int i = 1; i <= 10; ++i) {
        const int number = i == 10 ? 12345 : 10 + i;
        // 101-104 persons; 105 without category; 101 with both nations.
        s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, FK_Categoria, "
                              "Privato, FK_Utente, FK_Nazione, FK_NazioneCasa) VALUES (%1, %2, %3, 'Contatto %4', "
                              "%5, 0, 5, %6, %7)")
                   .arg(100 + i)
                   .arg(number)
                   .arg(i <= 4 ? -1 : 0)
                   .arg(QChar(u'A' + i - 1))
                   .arg(i == 5 ? QStringLiteral("NULL") : QStringLiteral("1"))
                   .arg(i == 1 ? QStringLiteral("1") : QStringLiteral("NULL"))
                   .arg(i == 1 ? QStringLiteral("2") : QStringLiteral("NULL")));
    }
    s.exec(QStringLiteral("INSERT INTO Contatti (RID, Numero, PersonaFisica, Denominazione, FK_Categoria, Privato, "
                          "FK_Utente) VALUES (111, 30, 0, 'Altro Privato', 1, -1, 5), "
                          "(112, 31, 0, 'Mio Privato', 1, -1, 0)"));
}

inline OpenRequest byId(qint32 rid, bool startNew = false, const QString &key = {})
{
    OpenRequest request;
    request.rid = rid;
    request.startNew = startNew;
    request.key = key;
    return request;
}

using Contatti = RecordWindowDriver<frmContatti>;

// A control by its UTF-8 name ("txtSocietà").
template <typename T = QWidget>
T *named(const Contatti &w, const char *name)
{
    return w.window()->template findChild<T *>(QString::fromUtf8(name));
}

inline QString tagOf(const Contatti &w, const char *box)
{
    return named<QLineEdit>(w, box)->property("tag").toString();
}

// Activates the window so that focus moves and Tab reach its fields.
inline bool activate(const Contatti &w)
{
    w.window()->activateWindow();
    return QTest::qWaitForWindowActive(w.window());
}

// Types into the box (focused) and leaves it by Tab.
inline void typeAndTab(const Contatti &w, const char *box, const QString &text)
{
    auto *edit = w.child<QLineEdit>(box);
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

} // namespace zelmor::test
