#pragma once
// The scanner window's private folder of working copies (under the user's cache folder),
// and the two disk steps of a working copy that the window need not wait for:
// - A working copy is made by the kernel on a worker thread (startCopy: the target exists
//   at once, its blocks taken), while the window reads the document's first page from the
//   copy's source as opened; finishCopy copies what is left beside the worker and waits for
//   it. The source is read through the descriptor the copy opened, so both read one and the
//   same file even when its name is replaced meanwhile.
// - A file's blocks are given back when its name is gone and its last descriptor closes,
//   which for a working copy of a few megabytes takes milliseconds (longer while the disk
//   is still writing it). remove() takes every name away at once (the folder's name is gone
//   when it returns: the emptied folder is renamed hidden beside it, ".<name>.removed") and
//   leaves the closing of the descriptors, and so the freeing, and then the hidden folder to
//   a background thread; keepUntilReplaced does the same for a working copy that an edit
//   renames a new file over. The kernel frees what is still open at the latest when the
//   program ends; the background thread is joined at exit.

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <utility>

class ScanWorkFolder {
public:
    // templatePath as QTemporaryDir takes it ("…/ScanEdit-XXXXXX").
    explicit ScanWorkFolder(const QString &templatePath);
    ~ScanWorkFolder();
    ScanWorkFolder(const ScanWorkFolder &) = delete;
    ScanWorkFolder &operator=(const ScanWorkFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Starts copying the file from into to (made or emptied at once); false, with nothing
    // started, when from is no readable file or to cannot be written.
    bool startCopy(const QString &from, const QString &to);
    // The started copy's source as opened (a path this process can read); empty when none.
    QString copySource() const;
    // Waits for the started copy; false when it failed (the part written is then removed).
    // True when none was started.
    bool finishCopy();

    // What path holds now stays allocated until the returned object goes, then is released
    // off this thread: an edit that renames a new file over path does not wait for the
    // old one's blocks to be freed. Nothing is held when path cannot be opened.
    class Kept {
    public:
        Kept() = default;
        explicit Kept(int descriptor) : m_fd(descriptor) {}
        Kept(Kept &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
        Kept &operator=(Kept &&) = delete;
        Kept(const Kept &) = delete;
        ~Kept();
        // The content held, readable by this process while the object lives, whatever is
        // renamed over its name meanwhile; empty when nothing is held.
        QString path() const;

    private:
        int m_fd = -1;
    };
    static Kept keepUntilReplaced(const QString &path);

    // Removes the folder with every file in it: the names at once, the space off this thread.
    void remove();

private:
    struct Copy;
    QTemporaryDir m_dir;
    std::shared_ptr<Copy> m_copy;
};
