// The main window's layout and the personal options, read at load and saved at unload.

#include "frmMain.h"

#include <CLog.h>
#include <ErrorReporter.h>
#include <Globals.h>
#include <Settings.h>
#include <VbNumbers.h>

#include <QDate>
#include <QDockWidget>

#include <cmath>

using zelmor::settings::GetSetting;
using zelmor::settings::SaveSetting;
using zelmor::vb::Val;

namespace {

// Positions and sizes are stored in twips, 1440 to the inch; at 96 pixels to the inch that makes
// 15 per pixel.
constexpr int kTwipsPerPixel = 15;

// Settings are stored as text, so the default is given as text too and goes through the same
// conversion. The owner is the application's title unless the caller names another, as for the
// "Logs" section.
double number(const QString &section, const QString &key, const QString &defaultValue,
              const QString &owner = APP_TITLE)
{
    return Val(GetSetting(owner, section, key, defaultValue));
}

qint16 int16(double value)
{
    return zelmor::vb::CInt(value);
}

// Accepts 0 to 255 after rounding. Anything outside, such as -1 or 256, raises an overflow error
// instead of being cut to eight bits, where 256 would turn into 0.
quint8 byteValue(double value)
{
    const qint16 rounded = zelmor::vb::CInt(value);
    if (rounded < 0 || rounded > 255)
        throw zelmor::PlatformError(6, QStringLiteral("Overflow"), QStringLiteral("frmMain"));
    return quint8(rounded);
}

// Rounds to the nearest pixel: the default height of 4000 twips gives 266.67, so 267 pixels. That
// is saved as 4005 twips and read back as 267, so the size does not drift from one session to the
// next.
int pixels(double twips)
{
    return int(std::lround(twips / kTwipsPerPixel));
}

} // namespace

// A single try covers all the settings, so a value that raises an error leaves the ones after it
// unread, with the values they had before. The order of the lines therefore decides what still
// gets loaded.
void frmMain::getStartSettings()
{
    try {
        const QString logsOwner = AppName + QStringLiteral(" - Zelmor");
        const bool errorsText = number(QStringLiteral("Logs"), QStringLiteral("ErrorsText"), QStringLiteral("0"),
                                       logsOwner) != 0;
        if (mLog)
            mLog->setErrorText(errorsText);
        const qint16 state = int16(number(QStringLiteral("Start"), QStringLiteral("WindowState"), QStringLiteral("0")));
        // The stored state is 2 for maximized and 1 for minimized; any other number gives a normal
        // window.
        setWindowState(state == 2 ? Qt::WindowMaximized : state == 1 ? Qt::WindowMinimized : Qt::WindowNoState);
        // Position and size apply to a normal window alone, matching saveEndSettings, which writes
        // them in that state alone.
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
            const int left = pixels(number(QStringLiteral("Start"), QStringLiteral("Left"), QStringLiteral("200")));
            const int top = pixels(number(QStringLiteral("Start"), QStringLiteral("Top"), QStringLiteral("200")));
            move(left, top);
            const int height = pixels(number(QStringLiteral("Start"), QStringLiteral("Height"), QStringLiteral("4000")));
            const int width = pixels(number(QStringLiteral("Start"), QStringLiteral("Width"), QStringLiteral("4000")));
            resize(width, height);
        }
        // The shown state is stored as -1, but showTree takes a negative mode as a toggle. The
        // absolute value turns it into 1, which shows the panel whatever its state was, and 0
        // still hides it.
        showTree(int(std::abs(number(QStringLiteral("Start"), QStringLiteral("Tree"), QStringLiteral("-1")))));
        // The default of 1000 twips comes to 67 pixels.
        const int treeWidth = pixels(number(QStringLiteral("Start"), QStringLiteral("TreeWidth"), QStringLiteral("1000")));
        resizeDocks({findChild<QDockWidget *>(QStringLiteral("pctTree"))}, {treeWidth}, Qt::Horizontal);
        m_sqlCommand = number(QStringLiteral("Logs"), QStringLiteral("SqlCommand"), QStringLiteral("0"), logsOwner) != 0;
        ModalitaRemota = byteValue(number(QStringLiteral("LogInfo"), QStringLiteral("ModalitaRemota"), QStringLiteral("0")));
        OEEmail = byteValue(number(QStringLiteral("Options"), QStringLiteral("OEEmail"), QStringLiteral("0")));
        NoRegioni = byteValue(number(QStringLiteral("Options"), QStringLiteral("NoRegioni"), QStringLiteral("0")));
        LocalPathReports = GetSetting(APP_TITLE, QStringLiteral("LogInfo"), QStringLiteral("LocalPathReports"));
        IntervalloAgenda = int16(number(QStringLiteral("Agenda"), QStringLiteral("Intervallo"), QStringLiteral("30")));
        TimeIdle = int16(number(QStringLiteral("Cruscotto"), QStringLiteral("TimeIdle"), QStringLiteral("10")));
        OrePrecedenti = int16(number(QStringLiteral("Cruscotto"), QStringLiteral("OrePrecedenti"), QStringLiteral("24")));
        AvvisoCruscotto = GetSetting(APP_TITLE, QStringLiteral("Cruscotto"), QStringLiteral("AvvisoCruscotto"),
                                     QStringLiteral("notifica1"));
        // Without a stored year the current calendar year is used. A stored one wins, even after
        // the year has changed, and saveEndSettings does not write this key.
        AnnoCorrente = int16(number(QStringLiteral("Contabilità"), QStringLiteral("AnnoCorrente"),
                                    QString::number(QDate::currentDate().year())));
    } catch (const std::exception &e) {
        logError(e, m_name, QStringLiteral("getStartSettings"));
    }
}

// Writes back the layout alone; the options that getStartSettings reads into the globals are not
// saved here.
void frmMain::saveEndSettings()
{
    try {
        const Qt::WindowStates states = windowState();
        // The states are flags and can be set together. Testing maximized first saves a maximized
        // window that is minimized at the moment as 2, so it opens maximized next time.
        const int state = states & Qt::WindowMaximized ? 2 : states & Qt::WindowMinimized ? 1 : 0;
        SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("WindowState"), QString::number(state));
        // A maximized or minimized window leaves the stored position and size untouched, so the
        // last normal ones survive. x() and y() include the window frame as move() does, and
        // width() and height() leave it out as resize() does, so the values return unchanged.
        if (state == 0) {
            SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("Left"), QString::number(x() * kTwipsPerPixel));
            SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("Top"), QString::number(y() * kTwipsPerPixel));
            SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("Height"),
                        QString::number(height() * kTwipsPerPixel));
            SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("Width"),
                        QString::number(width() * kTwipsPerPixel));
        }
        const auto *tree = findChild<QDockWidget *>(QStringLiteral("pctTree"));
        // isVisibleTo tells whether the panel would show if the main window did. A plain
        // visibility test would record a shown panel as hidden whenever the main window itself is
        // not visible.
        SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("Tree"),
                    tree->isVisibleTo(this) ? QStringLiteral("-1") : QStringLiteral("0"));
        SaveSetting(APP_TITLE, QStringLiteral("Start"), QStringLiteral("TreeWidth"),
                    QString::number(tree->width() * kTwipsPerPixel));
    } catch (const std::exception &e) {
        logError(e, m_name, QStringLiteral("saveEndSettings"));
    }
}
