#include "ScanWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the file system's slow steps of removed files on a thread of its own (closing their
// last descriptors, which frees their blocks; removing emptied folders), so that no window
// waits for them. Joined when the program ends, after the last step queued.
class Background {
public:
    static Background &instance()
    {
        static Background background;
        return background;
    }

    void post(std::function<void()> step)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(step));
        }
        m_wake.notify_one();
    }

    void close(int fd)
    {
        if (fd >= 0)
            post([fd] { ::close(fd); });
    }

    ~Background()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    Background() : m_thread([this] { run(); }) {}

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return; // stopping, nothing left
            const std::function<void()> step = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            step();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    bool m_stop = false;
    std::thread m_thread;
};

bool writeAll(int out, const char *data, ssize_t size, off_t at)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(out, data, size_t(size), at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
        at += written;
    }
    return true;
}

// The bytes [at, end) of in copied into out at the same place: by the kernel (no pass
// through this process) as far as it can, the rest by hand; a source that ends sooner ends
// the copy there.
bool copyRange(int in, int out, off_t at, off_t end)
{
    loff_t from = at;
    loff_t to = at;
    while (from < end) {
        const ssize_t copied = ::copy_file_range(in, &from, out, &to, size_t(end - from), 0);
        if (copied <= 0)
            break;
    }
    std::vector<char> buffer(size_t(std::min<off_t>(end - from, 1 << 20)));
    while (from < end) {
        const ssize_t read = ::pread(in, buffer.data(), size_t(std::min<off_t>(end - from, off_t(buffer.size()))), from);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (!writeAll(out, buffer.data(), read, from))
            return false;
        from += read;
    }
    return true;
}

} // namespace

// A copy in pieces that the worker thread takes one after the other and that the window's
// thread takes too once it waits: the copy goes on while the worker waits for a processor
// on a busy machine, and the window waits for the pieces, never for the worker to start.
// The worker holds the copy too, and lets it go when it is through.
struct ScanWorkFolder::Copy {
    static constexpr off_t Piece = 1 << 20;

    int in = -1;
    int out = -1;
    off_t size = 0;
    off_t pieces = 0;
    QString target;
    std::atomic<off_t> next{0};
    std::atomic<off_t> done{0};
    std::atomic<bool> failed{false};

    void work()
    {
        for (off_t piece = next++; piece < pieces; piece = next++) {
            const off_t at = piece * Piece;
            if (!copyRange(in, out, at, std::min(at + Piece, size)))
                failed = true;
            if (++done == pieces)
                done.notify_all();
        }
    }

    void waitForPieces()
    {
        for (off_t seen = done.load(); seen < pieces; seen = done.load())
            done.wait(seen);
    }

    // After the pieces: what the source holds beyond the size it had at the start, and the
    // target cut to the source's end (no blocks beyond it when the source shrank).
    bool finish()
    {
        const off_t end = ::lseek(in, 0, SEEK_END);
        if (failed || end < 0 || (end > size && !copyRange(in, out, size, end)))
            return false;
        return ::ftruncate(out, end) == 0 && ::close(std::exchange(out, -1)) == 0;
    }

    ~Copy()
    {
        if (in >= 0)
            ::close(in);
        if (out >= 0)
            ::close(out);
    }
};

ScanWorkFolder::ScanWorkFolder(const QString &templatePath) : m_dir(templatePath) {}

ScanWorkFolder::~ScanWorkFolder()
{
    finishCopy();
    if (QFileInfo::exists(m_dir.path()))
        remove();
}

bool ScanWorkFolder::startCopy(const QString &from, const QString &to)
{
    finishCopy();
    if (!QFileInfo(from).isFile())
        return false;
    auto copy = std::make_shared<Copy>();
    copy->in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (copy->in < 0 || ::fstat(copy->in, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    copy->out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (copy->out < 0)
        return false;
    copy->target = to;
    copy->size = info.st_size;
    copy->pieces = (copy->size + Copy::Piece - 1) / Copy::Piece;
    // The target's blocks taken in one step: a quarter of the copy's time saved where the
    // file system can (ext4); not emulated where it cannot, the copy then takes them.
    if (copy->size > 0)
        ::fallocate(copy->out, 0, 0, copy->size);
    std::thread([copy] { copy->work(); }).detach();
    m_copy = std::move(copy);
    return true;
}

QString ScanWorkFolder::copySource() const
{
    return m_copy ? QStringLiteral("/proc/self/fd/%1").arg(m_copy->in) : QString();
}

bool ScanWorkFolder::finishCopy()
{
    if (!m_copy)
        return true;
    m_copy->work();
    m_copy->waitForPieces();
    const bool ok = m_copy->finish();
    const QString target = m_copy->target;
    m_copy.reset();
    if (!ok)
        QFile::remove(target);
    return ok;
}

ScanWorkFolder::Kept::~Kept()
{
    if (m_fd >= 0)
        Background::instance().close(m_fd);
}

QString ScanWorkFolder::Kept::path() const
{
    return m_fd >= 0 ? QStringLiteral("/proc/self/fd/%1").arg(m_fd) : QString();
}

ScanWorkFolder::Kept ScanWorkFolder::keepUntilReplaced(const QString &path)
{
    return Kept(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
}

void ScanWorkFolder::remove()
{
    finishCopy();
    const QString path = m_dir.path();
    const QDir folder(path);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    std::vector<int> open;
    for (const QString &name : names) {
        const QByteArray file = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
        ::unlink(file.constData());
        if (fd >= 0)
            open.push_back(fd);
    }
    // The emptied folder leaves its name at once and is removed behind its files: removing it
    // here would wait for any file of the folder still being freed (an edit's old copy).
    const QFileInfo info(path);
    const QString away = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".removed"));
    const bool moved = ::rename(QFile::encodeName(path).constData(), QFile::encodeName(away).constData()) == 0;
    if (moved)
        m_dir.setAutoRemove(false);
    else
        m_dir.remove();
    Background::instance().post([open = std::move(open), away = moved ? away : QString()] {
        for (const int fd : open)
            ::close(fd);
        if (!away.isEmpty())
            QDir(away).removeRecursively();
    });
}
