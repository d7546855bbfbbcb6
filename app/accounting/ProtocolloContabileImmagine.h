#pragma once
// The scanned image of an accounting protocol entry: its pages as a strip of
// thumbnails (ImgThumb) beside the entry's fields, with the buttons to attach a file
// (cmdSfoglia_3), scan one (cmdSfoglia_4), remove the attachment (cmdSfoglia_5) and
// delete the selected pages (cmdSfoglia_6). The stored file is
// <PathProtocollo>/Contabile/<RID>_<ALLEGATO>. An entry without image shows one blank
// page, a working copy of the program folder's "empty.tif" in the temporary folder, so
// that pages dragged onto the strip have a file to go into; the first drop stores it as
// the entry's image. Every change needs the register's write right and a saved entry.

#include <PageDrag.h>

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QListWidget;
class QPushButton;
class QWidget;
class ScanHandOff;
class frmProtocolloContabile;

class ProtocolloContabileImmagine : public QObject {
    Q_OBJECT
public:
    ProtocolloContabileImmagine(frmProtocolloContabile &form, QWidget *parent);
    ~ProtocolloContabileImmagine() override;

    // The strip with its buttons, for the window's layout.
    QWidget *panel() const { return m_panel; }
    QListWidget *strip() const { return m_strip; }

    // An empty strip (a new entry).
    void clear();
    // The entry's stored image, or a new working copy of the blank page.
    void showPctAllegato();
    void removeTempFile();
    // The buttons follow the write right.
    void modeChanged();

    // The strip's commands, as its buttons, its drop, its double click and Delete run them.
    void aggiungiAllegato();
    bool addAllegato(const QString &source);
    void getFileFromScanner();
    void deleteAllegato(bool silent);
    void deleteSelectedThumbs();
    // Pages dropped before thumbnail `before` (from 1).
    void dropPages(int before, const QList<zelmor::tiff::DraggedPage> &pages);
    void openImage();

    // The file the strip shows, the working copy, and whether the strip shows the
    // stored image.
    const QString &shownFile() const { return m_file; }
    const QString &tempFile() const { return m_tempFile; }
    bool imageShown() const { return m_shown; }
    QSize thumbSize() const;
    // The stored file's path, empty when there is none or its name is refused.
    QString storedPath() const;

private:
    void setThumbSize();
    void generateTempFile();
    void setFileThumb(const QString &path);
    bool performAction();
    bool saved() const;
    bool writable() const;
    QString allegato() const;
    void setDisplaySize(QSize size);
    QString newImageFile() const;

    frmProtocolloContabile &m_form;
    QWidget *m_panel = nullptr;
    QListWidget *m_strip = nullptr;
    QPushButton *m_buttons[4] = {};
    ScanHandOff *m_scan = nullptr;
    QString m_file;
    QString m_tempFile;
    bool m_shown = false;
};
