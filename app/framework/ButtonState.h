#pragma once
// The button-state string of a record window: twelve characters "0" or "1", one per
// command of the record toolbar, in toolbar order.

#include <QString>

class ButtonState {
public:
    // Positions, counted from 1 as the toolbar does.
    enum Position : int {
        Nuovo = 1,
        Modifica = 2,
        Salva = 3,
        Annulla = 4,
        Cancella = 5,
        Primo = 6,
        Precedente = 7,
        Successivo = 8,
        Ultimo = 9,
        Aggiorna = 10,
        Stampa = 11,
        Trova = 12,
    };

    // Only refresh allowed: every recomputation starts from it.
    static const QString &base();
    // What a window sends when it is deactivated or unloaded.
    static const QString &cleared();

    ButtonState() : m_text(base()) {}
    explicit ButtonState(const QString &text) : m_text(text) {}

    const QString &text() const { return m_text; }
    void reset(const QString &text = base()) { m_text = text; }
    // Replaces the character at the position by the decimal text of the value.
    void set(int position, int value);
    void set(int position, bool on) { set(position, on ? 1 : 0); }
    bool isOn(int position) const;

private:
    QString m_text;
};
