#pragma once
// The scanned image of an accounting protocol entry: its pages as a strip of
// thumbnails beside the entry's fields.

#include <QObject>
#include <QPointer>
#include <QString>

class QListWidget;
class frmProtocolloContabile;

class ProtocolloContabileImmagine : public QObject {
    Q_OBJECT
public:
    ProtocolloContabileImmagine(frmProtocolloContabile &form, QWidget *parent);
    ~ProtocolloContabileImmagine() override;

    QListWidget *strip() const { return m_strip; }
    // An empty strip (a new entry).
    void clear();
    // The entry's stored image, or a new working copy of the blank page.
    void showPctAllegato();
    void removeTempFile();
    // The image buttons follow the window's mode.
    void modeChanged();

private:
    frmProtocolloContabile &m_form;
    QListWidget *m_strip = nullptr;
};
