/*
 * Lists SANE devices and scans pages from one of them into QImages. scanPages() opens the device,
 * reads its source and resolution, then calls readPage() per page; readPage() gathers raw frames
 * up to the last one and hands them to image(). A Session holds one process-wide mutex from before
 * sane_init until after sane_exit, so a function that creates a Session must not be called while
 * the same thread already has one. Failures travel as SANE status values and become user text at
 * the end.
 */
#include "Scanner.h"

#include <QByteArray>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstring>
#include <mutex>

namespace zelmor::scan {

namespace {

// The local static is created once, at first use, even when several threads arrive together.
std::mutex &saneLock()
{
    static std::mutex lock;
    return lock;
}

// One SANE session for the length of a call.
class Session {
public:
    Session() : m_guard(saneLock())
    {
        SANE_Int version = 0;
        m_status = sane_init(&version, nullptr);
    }
    // The order matters: the handle is closed before sane_exit, and sane_exit runs only after a
    // successful sane_init. The mutex is released after this body, when the members are destroyed.
    ~Session()
    {
        if (m_handle)
            sane_close(m_handle);
        if (m_status == SANE_STATUS_GOOD)
            sane_exit();
    }
    // A copy would close the same handle and call sane_exit a second time.
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    SANE_Status status() const { return m_status; }
    SANE_Status open(const QString &name)
    {
        return sane_open(name.toUtf8().constData(), &m_handle);
    }
    SANE_Handle handle() const { return m_handle; }

private:
    // Declared first, so it is locked before the constructor body calls SANE.
    std::lock_guard<std::mutex> m_guard;
    SANE_Status m_status = SANE_STATUS_INVAL;
    SANE_Handle m_handle = nullptr;
};

QList<Device> listDevices()
{
    QList<Device> list;
    // The array and its strings belong to SANE and end with the session at the latest, so their
    // texts are copied into QStrings.
    const SANE_Device **found = nullptr;
    // SANE_FALSE asks for network devices as well as local ones.
    if (sane_get_devices(&found, SANE_FALSE) != SANE_STATUS_GOOD || !found)
        return list;
    for (int i = 0; found[i]; ++i)
        list.append({QString::fromUtf8(found[i]->name), QString::fromUtf8(found[i]->vendor),
                     QString::fromUtf8(found[i]->model), QString::fromUtf8(found[i]->type)});
    return list;
}

// The option's index, or -1.
int option(SANE_Handle handle, const char *name)
{
    // Option 0 holds the number of options, itself included, so the search starts at 1 and stops
    // below count.
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return -1;
    for (int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *d = sane_get_option_descriptor(handle, i);
        // A descriptor may have no name, and an inactive option has no value to read, so both are
        // passed over.
        if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap))
            return i;
    }
    return -1;
}

QString source(SANE_Handle handle)
{
    const int index = option(handle, SANE_NAME_SCAN_SOURCE);
    if (index < 0)
        return {};
    const SANE_Option_Descriptor *d = sane_get_option_descriptor(handle, index);
    if (d->type != SANE_TYPE_STRING || d->size <= 0)
        return {};
    QByteArray value(d->size, '\0');
    if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return {};
    // Reading stops at the first zero byte, which drops the unused rest of the buffer.
    return QString::fromUtf8(value.constData());
}

// The resolution in dots per inch, 0 when the device gives none.
double resolution(SANE_Handle handle)
{
    const int index = option(handle, SANE_NAME_SCAN_RESOLUTION);
    if (index < 0)
        return 0;
    const SANE_Option_Descriptor *d = sane_get_option_descriptor(handle, index);
    SANE_Word value = 0;
    // The size check admits a single word only; an option with several values would write past
    // value.
    if (d->size != sizeof value || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED) ||
        sane_control_option(handle, index, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return 0;
    // SANE's fixed-point numbers carry 16 fraction bits: the word 19660800 divided by 65536 is 300
    // dpi.
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(value) : double(value);
}

// Matches part of the name, so "ADF Duplex" and "Automatic Document Feeder" both count. An empty
// source gives false, which means a single page.
bool feeder(const QString &source)
{
    return source.contains(QLatin1String("ADF"), Qt::CaseInsensitive) ||
           source.contains(QLatin1String("Feeder"), Qt::CaseInsensitive);
}

struct Frame {
    SANE_Parameters parameters{};
    QByteArray data;
};

// The image of one page's frames; null when their form is not one we read.
QImage image(const QList<Frame> &frames)
{
    // The first frame's geometry and depth serve for the whole page. The list must not be empty;
    // readPage() appends a frame before it calls.
    const SANE_Parameters &p = frames.first().parameters;
    const int bpl = p.bytes_per_line;
    if (bpl <= 0 || p.pixels_per_line <= 0)
        return {};
    const int width = p.pixels_per_line;
    // A device may not know the line count in advance; the height then comes from the data: 250000
    // bytes at 2500 per line make 100 lines, and an incomplete last line is dropped.
    const int height = p.lines > 0 ? p.lines : int(frames.first().data.size() / bpl);
    // Keeps the copies below from reading past the end of the data.
    if (height <= 0 || frames.first().data.size() < qsizetype(bpl) * height)
        return {};
    // Input lines lie bpl bytes apart, which can differ from QImage's own padded line length, so
    // pixels are copied line by line.
    const auto line = [&](int frame, int y) {
        return reinterpret_cast<const uchar *>(frames.at(frame).data.constData()) + qsizetype(bpl) * y;
    };
    if (p.format == SANE_FRAME_GRAY && frames.size() == 1) {
        if (p.depth == 1) {
            QImage out(width, height, QImage::Format_Mono);
            // In SANE's one-bit format a set bit is black, so index 0 is white and index 1 black.
            out.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
            // Eight pixels share a byte, rounded up: a width of 1001 takes 126 bytes.
            for (int y = 0; y < height; ++y)
                std::memcpy(out.scanLine(y), line(0, y), size_t((width + 7) / 8));
            return out;
        }
        QImage out(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y) {
            const uchar *in = line(0, y);
            uchar *to = out.scanLine(y);
            if (p.depth == 8) {
                std::memcpy(to, in, size_t(width));
            } else if (p.depth == 16) {
                // Samples of 16 bits come in the machine's byte order; the shift keeps the high
                // byte, so 0xABCD becomes 0xAB.
                const auto *wide = reinterpret_cast<const quint16 *>(in);
                for (int x = 0; x < width; ++x)
                    to[x] = uchar(wide[x] >> 8);
            } else {
                // A null image makes readPage() report the page as unsupported.
                return {};
            }
        }
        return out;
    }
    if (p.format == SANE_FRAME_RGB && frames.size() == 1 && (p.depth == 8 || p.depth == 16)) {
        QImage out(width, height, QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            const uchar *in = line(0, y);
            uchar *to = out.scanLine(y);
            if (p.depth == 8) {
                std::memcpy(to, in, size_t(width) * 3);
            } else {
                const auto *wide = reinterpret_cast<const quint16 *>(in);
                for (int x = 0; x < width * 3; ++x)
                    to[x] = uchar(wide[x] >> 8);
            }
        }
        return out;
    }
    if (frames.size() == 3 && p.depth == 8) {
        // Three passes, one colour each, in the order the device sent them.
        QImage out(width, height, QImage::Format_RGB888);
        for (int f = 0; f < 3; ++f) {
            const SANE_Frame colour = frames.at(f).parameters.format;
            // The channel is the byte offset within an RGB888 pixel: green of pixel 4 goes to byte
            // 4 * 3 + 1 = 13.
            const int channel = colour == SANE_FRAME_RED ? 0 : colour == SANE_FRAME_GREEN ? 1 : 2;
            // The height was checked against the first frame only, so each pass must prove its own
            // length.
            if (frames.at(f).data.size() < qsizetype(bpl) * height)
                return {};
            for (int y = 0; y < height; ++y) {
                const uchar *in = line(f, y);
                uchar *to = out.scanLine(y);
                for (int x = 0; x < width; ++x)
                    to[x * 3 + channel] = in[x];
            }
        }
        return out;
    }
    return {};
}

// One page: its frames read to their end. status GOOD with a null image: cancelled.
struct Page {
    SANE_Status status = SANE_STATUS_GOOD;
    QImage image;
    bool cancelled = false;
};

// Ends with an image, an error status or the cancelled flag. On cancel it has already called
// sane_cancel; after an error that is left to the caller.
Page readPage(SANE_Handle handle, const std::atomic_bool &cancel)
{
    Page page;
    QList<Frame> frames;
    QByteArray buffer(64 * 1024, '\0');
    for (;;) {
        // Each frame needs its own start. After a page's last frame the next start begins a new
        // page, and an empty feeder answers here with NO_DOCS.
        const SANE_Status started = sane_start(handle);
        if (started != SANE_STATUS_GOOD) {
            page.status = started;
            return page;
        }
        Frame frame;
        if (const SANE_Status s = sane_get_parameters(handle, &frame.parameters); s != SANE_STATUS_GOOD) {
            page.status = s;
            return page;
        }
        if (frame.parameters.lines > 0 && frame.parameters.bytes_per_line > 0)
            frame.data.reserve(qsizetype(frame.parameters.lines) * frame.parameters.bytes_per_line);
        for (;;) {
            // Checked before each block, so a cancel takes effect once the running sane_start or
            // sane_read returns.
            if (cancel.load()) {
                sane_cancel(handle);
                page.cancelled = true;
                return page;
            }
            SANE_Int length = 0;
            const SANE_Status s = sane_read(handle, reinterpret_cast<SANE_Byte *>(buffer.data()),
                                            SANE_Int(buffer.size()), &length);
            // EOF ends the frame, not the page; last_frame below decides whether another pass
            // follows.
            if (s == SANE_STATUS_EOF)
                break;
            if (s != SANE_STATUS_GOOD) {
                page.status = s;
                return page;
            }
            // A read may deliver less than the buffer holds, so only length bytes are valid.
            frame.data.append(buffer.constData(), length);
        }
        const bool last = frame.parameters.last_frame;
        frames.append(std::move(frame));
        if (last)
            break;
    }
    page.image = image(frames);
    if (page.image.isNull())
        page.status = SANE_STATUS_UNSUPPORTED;
    return page;
}

} // namespace

// Trimming covers a missing vendor or model: an empty vendor with model "X1" and name "test:0"
// gives "X1 (test:0)". With both empty the name stands alone.
QString Device::label() const
{
    const QString what = QStringList{vendor, model}.join(QLatin1Char(' ')).trimmed();
    return what.isEmpty() ? name : what + QStringLiteral(" (") + name + QLatin1Char(')');
}

QString statusText(int saneStatus)
{
    switch (saneStatus) {
    case SANE_STATUS_UNSUPPORTED: return QStringLiteral("operazione non supportata dalla periferica");
    case SANE_STATUS_CANCELLED: return QStringLiteral("operazione annullata");
    case SANE_STATUS_DEVICE_BUSY: return QStringLiteral("la periferica è occupata");
    case SANE_STATUS_INVAL: return QStringLiteral("impostazioni della periferica non valide");
    case SANE_STATUS_EOF: return QStringLiteral("nessun dato ricevuto dalla periferica");
    case SANE_STATUS_JAMMED: return QStringLiteral("carta inceppata nell'alimentatore");
    case SANE_STATUS_NO_DOCS: return QStringLiteral("nessun documento nell'alimentatore");
    case SANE_STATUS_COVER_OPEN: return QStringLiteral("il coperchio dello scanner è aperto");
    case SANE_STATUS_IO_ERROR: return QStringLiteral("errore di comunicazione con la periferica");
    case SANE_STATUS_NO_MEM: return QStringLiteral("memoria insufficiente");
    case SANE_STATUS_ACCESS_DENIED: return QStringLiteral("accesso alla periferica negato");
    // A status without a text of its own shows its number.
    default: return QStringLiteral("errore sconosciuto della periferica (%1)").arg(saneStatus);
    }
}

QString noDeviceText()
{
    return QStringLiteral("nessuna periferica di scansione trovata");
}

DeviceList devices()
{
    DeviceList list;
    Session session;
    if (session.status() != SANE_STATUS_GOOD) {
        list.error = statusText(session.status());
        return list;
    }
    list.devices = listDevices();
    return list;
}

ScanResult scanPages(const QString &deviceName, const std::atomic_bool &cancel)
{
    ScanResult result;
    // As a local object it closes the device and ends SANE on every return below.
    Session session;
    if (session.status() != SANE_STATUS_GOOD) {
        result.error = statusText(session.status());
        return result;
    }
    QString name = deviceName;
    // No name means the first device SANE lists, found within this same session.
    if (name.isEmpty()) {
        const QList<Device> list = listDevices();
        if (list.isEmpty()) {
            result.error = noDeviceText();
            return result;
        }
        name = list.first().name;
    }
    if (const SANE_Status s = session.open(name); s != SANE_STATUS_GOOD) {
        // On opening, INVAL points to the device name, so the general text about invalid settings
        // would mislead.
        result.error = s == SANE_STATUS_INVAL ? noDeviceText() : statusText(s);
        return result;
    }
    SANE_Handle handle = session.handle();
    // Source and resolution are read once, before the first page, and hold for all pages of the
    // call.
    const bool fromFeeder = feeder(source(handle));
    const double dpi = resolution(handle);
    for (;;) {
        Page page = readPage(handle, cancel);
        if (page.cancelled) {
            result.pages.clear();
            result.cancelled = true;
            return result;
        }
        // An empty feeder is the normal end once a page has been read: after three sheets the
        // fourth call lands here. With no page yet it falls through to the error below.
        if (page.status == SANE_STATUS_NO_DOCS && fromFeeder && !result.pages.isEmpty())
            break;
        if (page.status != SANE_STATUS_GOOD) {
            sane_cancel(handle);
            result.pages.clear();
            result.error = statusText(page.status);
            return result;
        }
        if (dpi > 0) {
            // QImage counts dots per metre, and an inch is 0.0254 m: 300 dpi gives 11811.
            page.image.setDotsPerMeterX(qRound(dpi / 0.0254));
            page.image.setDotsPerMeterY(qRound(dpi / 0.0254));
        }
        result.pages.append(page.image);
        // Without a feeder nothing would report the end, and the loop would scan the same sheet
        // again.
        if (!fromFeeder)
            break;
    }
    // SANE wants a cancel after the last page too, to end the acquisition before the handle is
    // closed.
    sane_cancel(handle);
    return result;
}

} // namespace zelmor::scan
