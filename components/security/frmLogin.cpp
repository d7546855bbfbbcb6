/*
 * Gathers the login data in a dialog and leaves it in SecurityShared; the credentials are not
 * checked here. The constructor builds the widgets, fits the options row to the server type,
 * restores the remembered settings and only then starts watching application events. OK copies the
 * fields to the shared state and remembers them for the next run, except for the password, while
 * cancelling just sets a flag in that same state. An event filter keeps a single Caps Lock balloon
 * in step with focus, keys and clicks.
 */
#include "frmLogin.h"

#include "CBalloonToolTip.h"
#include "CapsLockProbe.h"
#include "SecurityErrors.h"
#include "SecurityShared.h"

#include <CComboBox.h>
#include <CFunctions.h>
#include <CTextBox.h>
#include <Dialogs.h>
#include <Settings.h>
#include <VbNumbers.h>

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using zelmor::settings::GetSetting;
using zelmor::settings::SaveSetting;

namespace {

const QString kObjectName = QStringLiteral("frmLogin");
// Design sizes at 15 twips a pixel: 6165 wide, 3825 high with the options, 3405 without.
constexpr int kWidth = 411;
// 3825 / 15 = 255 and 3405 / 15 = 227, so hiding the options takes 28 pixels off the height.
// showOptions uses both as lower bounds, not as exact sizes.
constexpr int kHeightWithOptions = 255;
constexpr int kHeightWithoutOptions = 227;

// Types 1 and 2 work on a database file, so the constructor shows them the path label and the
// browse button; other types get the server combo box.
bool fileServerType(int serverType)
{
    return serverType == 1 || serverType == 2;
}

// The fields' usable width: twenty characters of the dialog's font.
constexpr int kFieldCharacters = 20;

// The logo asks for no room of its own: it is drawn, its proportions kept, into what
// the fields leave of its column.
class FittedPicture : public QLabel {
public:
    explicit FittedPicture(QWidget *parent) : QLabel(parent)
    {
        // Together with the empty hints below, this keeps a large logo from widening its column or
        // raising the rows; QLabel's own hint would follow the size of the pixmap.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    QSize sizeHint() const override { return {}; }
    QSize minimumSizeHint() const override { return {}; }

protected:
    // Draws from the top left corner. A logo that fits keeps its own size and is not enlarged; a
    // larger one shrinks in proportion, so 200 x 100 in an area of 100 x 80 becomes 100 x 50.
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap shown = pixmap();
        if (shown.isNull() || width() <= 0 || height() <= 0)
            return;
        const QPixmap fitted = shown.size().width() <= width() && shown.size().height() <= height()
                                   ? shown
                                   : shown.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter(this).drawPixmap(0, 0, fitted);
    }
};

} // namespace

frmLogin::frmLogin(QWidget *parent) : QDialog(parent)
{
    setObjectName(kObjectName);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    try {
        // Has to come first, since the lines below work on the widgets made there.
        buildControls();
        SecurityShared &shared = SecurityShared::instance();
        m_picture->setPixmap(shared.loginPicture);
        m_userWrapper = new CTextBox(this);
        m_userWrapper->setTextBoxRef(m_userName);
        m_passwordWrapper = new CTextBox(this);
        m_passwordWrapper->setTextBoxRef(m_password);
        m_comboWrapper = new CComboBox(this);
        m_comboWrapper->setComboBoxRef(m_dataSource);
        const bool file = fileServerType(shared.serverType);
        m_open->setVisible(file);
        m_srvInfo->setText(file ? QStringLiteral("DataBase") : QStringLiteral("Server"));
        m_pathName->setVisible(file);
        m_dataSource->setVisible(!file);
        setWindowTitle(QStringLiteral("Accesso a ") + shared.appName);
        // Runs after the visibility choices above, because showOptions measures the layout to fix
        // the window's size and hidden widgets do not count in it.
        loadSettings();
        CFunctions::instance().centerForm(this);
        // The application-wide filter notices the Caps Lock key whichever field has the focus; the
        // filter that buildControls sets on m_password covers that field alone.
        qApp->installEventFilter(this);
        checkCapsLock();
    } catch (const std::exception &e) {
        zelmor::security::reportException(e, kObjectName, QStringLiteral("Form_Load"));
    }
}

frmLogin::~frmLogin()
{
    // Ends the application-wide calls to eventFilter before the dialog's members are destroyed.
    qApp->removeEventFilter(this);
}

QString frmLogin::capsLockTitle()
{
    return QStringLiteral("BLOC MAIUSC Attivo");
}

QString frmLogin::capsLockText()
{
    return QStringLiteral("Se il tasto BLOC MAIUSC è attivo può accadere di digitare la\n"
                          "password in modo errato.\n\n"
                          "Premere il tasto BLOC MAIUSC per disattivarlo\n"
                          "prima di digitare la password.");
}

// For types 1 and 2 the combo box that holds this name is hidden, yet cmdOk still takes serverName
// from it. Type 2 therefore passes on "SQLite3" unless another name was remembered.
QString frmLogin::defaultServerName(int serverType)
{
    return serverType == 2 ? QStringLiteral("SQLite3") : QStringLiteral("localhost");
}

void frmLogin::buildControls()
{
    m_picture = new FittedPicture(this);
    m_picture->setObjectName(QStringLiteral("pctLogIn"));
    auto *lblInfo = new QLabel(QStringLiteral("Nome Utente"), this);
    lblInfo->setObjectName(QStringLiteral("LblInfo"));
    m_userName = new QLineEdit(this);
    m_userName->setObjectName(QStringLiteral("txtUserName"));
    auto *label1 = new QLabel(QStringLiteral("Password"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->installEventFilter(this);

    m_options = new QWidget(this);
    m_options->setObjectName(QStringLiteral("pctCombo"));
    m_srvInfo = new QLabel(m_options);
    m_srvInfo->setObjectName(QStringLiteral("lblSrvInfo"));
    m_dataSource = new QComboBox(m_options);
    m_dataSource->setObjectName(QStringLiteral("cmbDataSource"));
    // loadSettings fills the box with setEditText, which has no effect on a combo box that is not
    // editable.
    m_dataSource->setEditable(true);
    m_pathName = new QLabel(m_options);
    m_pathName->setObjectName(QStringLiteral("lblPathName"));
    m_open = new QPushButton(QStringLiteral("..."), m_options);
    m_open->setObjectName(QStringLiteral("cmdOpen"));
    m_open->setAutoDefault(false);
    auto *optionsRow = new QHBoxLayout(m_options);
    optionsRow->setContentsMargins(0, 0, 0, 0);
    optionsRow->addWidget(m_srvInfo);
    optionsRow->addWidget(m_dataSource, 1);
    optionsRow->addWidget(m_pathName, 1);
    optionsRow->addWidget(m_open);

    auto *container = new QWidget(this);
    container->setObjectName(QStringLiteral("pctContainer"));
    auto *buttons = new QHBoxLayout(container);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    const QStringList texts{QStringLiteral("OK"), QStringLiteral("Annulla"), QStringLiteral("Opzioni >>")};
    QList<QPushButton *> actions;
    for (int i = 0; i < texts.size(); ++i) {
        auto *button = new QPushButton(texts.at(i), container);
        button->setObjectName(QStringLiteral("cmdAction_%1").arg(i));
        button->setAutoDefault(false);
        buttons->addWidget(button);
        actions << button;
    }
    // The only default button: autoDefault is off on the others, so giving one of them the focus
    // does not take Enter away from OK.
    actions.at(0)->setDefault(true);
    m_toggle = actions.at(2);
    connect(actions.at(0), &QPushButton::clicked, this, &frmLogin::cmdOk);
    connect(actions.at(1), &QPushButton::clicked, this, &frmLogin::cmdCancel);
    connect(m_toggle, &QPushButton::clicked, this, [this] { showOptions(!m_optionsShown); });
    connect(m_open, &QPushButton::clicked, this, &frmLogin::chooseFile);

    const int fieldWidth = fontMetrics().averageCharWidth() * kFieldCharacters;
    m_userName->setMinimumWidth(fieldWidth);
    m_password->setMinimumWidth(fieldWidth);
    auto *fields = new QGridLayout;
    fields->addWidget(m_picture, 0, 0, 2, 1);
    // The picture asks for no width, so these two equal stretches are what give the logo its
    // column beside the fields.
    fields->setColumnStretch(0, 1);
    fields->setColumnStretch(2, 1);
    fields->addWidget(lblInfo, 0, 1);
    fields->addWidget(m_userName, 0, 2);
    fields->addWidget(label1, 1, 1);
    fields->addWidget(m_password, 1, 2);
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addWidget(m_options);
    main->addStretch();
    main->addWidget(container);
}

void frmLogin::loadSettings()
{
    SecurityShared &shared = SecurityShared::instance();
    const QString app = shared.appName;
    m_userName->setText(GetSetting(app, QStringLiteral("LogInfo"), QStringLiteral("UserName"),
                                   QStringLiteral("Administrator")));
    m_dataSource->setEditText(GetSetting(app, QStringLiteral("LogInfo"), QStringLiteral("ServerName"),
                                         defaultServerName(shared.serverType)));
    // An empty result leaves in force the database name already held in the shared state.
    const QString dataBase = GetSetting(app, QStringLiteral("LogInfo"), QStringLiteral("DataBaseName"));
    if (!dataBase.isEmpty())
        shared.dataBaseName = dataBase;
    m_pathName->setText(shared.dataBaseName);
    // The flag is kept as text: "-1" shows the options and "0" hides them. A missing entry counts
    // as "-1", so the options start open.
    const QString options = GetSetting(app, QStringLiteral("Appearance"), QStringLiteral("Options"), QStringLiteral("-1"));
    showOptions(zelmor::vb::Val(options) != 0);
}

void frmLogin::showOptions(bool shown)
{
    m_optionsShown = shown;
    m_options->setVisible(shown);
    m_toggle->setText(shown ? QStringLiteral("<< Opzioni") : QStringLiteral("Opzioni >>"));
    // The design size, or more where a larger font needs it.
    layout()->activate();
    // activate() makes the layout take account of the row just shown or hidden before its minimum
    // is read. expandedTo then keeps the larger value in each direction: if the layout needs 430 x
    // 240 with the options shown, 411 x 255 becomes 430 x 255.
    setFixedSize(QSize(kWidth, shown ? kHeightWithOptions : kHeightWithoutOptions).expandedTo(layout()->minimumSize()));
}

void frmLogin::cmdOk()
{
    SecurityShared &shared = SecurityShared::instance();
    // The flag lives in the shared state, not in the dialog, so a cancellation left by an earlier
    // login must be cleared here.
    shared.cancelled = false;
    shared.typedUserName = m_userName->text();
    shared.typedPassword = m_password->text();
    shared.serverName = m_dataSource->currentText();
    // Only the remembering can fail here without stopping the login: the error is reported and
    // accept() still runs, as the shared state already has the values.
    try {
        const QString app = shared.appName;
        SaveSetting(app, QStringLiteral("LogInfo"), QStringLiteral("UserName"), shared.typedUserName);
        SaveSetting(app, QStringLiteral("LogInfo"), QStringLiteral("ServerName"), shared.serverName);
        SaveSetting(app, QStringLiteral("LogInfo"), QStringLiteral("DataBaseName"), shared.dataBaseName);
        SaveSetting(app, QStringLiteral("Appearance"), QStringLiteral("Options"),
                    m_optionsShown ? QStringLiteral("-1") : QStringLiteral("0"));
    } catch (const std::exception &e) {
        zelmor::security::reportException(e, kObjectName, QStringLiteral("cmdAction_Click"), QStringLiteral("Index=0"));
    }
    accept();
}

void frmLogin::cmdCancel()
{
    reject();
}

// Annulla and Esc.
void frmLogin::reject()
{
    // Set before the base call, so the flag is in place when exec() returns. A close event on the
    // visible dialog ends up here too, through QDialog's own handling.
    SecurityShared::instance().cancelled = true;
    QDialog::reject();
}

void frmLogin::chooseFile()
{
    SecurityShared &shared = SecurityShared::instance();
    const QString file = zelmor::ui::GetOpenFileName(QStringLiteral("Selezionare il DataBase"), shared.dataBaseName,
                                                     QStringLiteral("File di database (*.db)"));
    if (file.isEmpty())
        return;
    // The choice enters the shared state at once, without waiting for OK; only the remembered
    // setting is left to cmdOk.
    shared.dataBaseName = file;
    m_pathName->setText(file);
}

void frmLogin::checkCapsLock()
{
    // Removing first leaves at most one balloon, and clears the old one when Caps Lock has since
    // been turned off. A probe result other than On shows none.
    removeBalloon();
    if (zelmor::security::CapsLockProbe::state() != zelmor::security::CapsLockState::On)
        return;
    m_balloon = new CBalloonToolTip(this);
    m_balloon->setTitle(capsLockTitle());
    m_balloon->setTipText(capsLockText());
    // height() - 1 is the field's bottom pixel row, 23 for a field 24 pixels high.
    m_balloon->Show(m_password, 0, m_password->height() - 1);
}

void frmLogin::removeBalloon()
{
    // The QPointer turns null once the balloon is destroyed, and deleting null does nothing, so
    // callers need no check and may repeat the call.
    delete m_balloon;
}

bool frmLogin::ownsWidget(QObject *object) const
{
    // The application filter also meets objects that are not widgets, for which the cast gives
    // null. isAncestorOf does not count the dialog itself, hence the separate comparison.
    auto *widget = qobject_cast<QWidget *>(object);
    return widget && (widget == this || isAncestorOf(widget));
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    // Password field events pass through both filters, so this block can run twice for one event.
    // The second run just repeats the first: a check replaces the balloon, a removal finds none.
    if (watched == m_password) {
        if (event->type() == QEvent::KeyPress)
            removeBalloon();
        else if (event->type() == QEvent::FocusIn)
            checkCapsLock();
        else if (event->type() == QEvent::FocusOut)
            removeBalloon();
    }
    // In the password field the key press has already removed the balloon; the release brings it
    // back if Caps Lock is now on.
    if (event->type() == QEvent::KeyRelease && ownsWidget(watched)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_CapsLock)
        checkCapsLock();
    // A click on a child goes to that child first, so this covers presses that reach the dialog
    // itself, such as those on its bare background.
    if (event->type() == QEvent::MouseButtonPress && watched == this)
        removeBalloon();
    return QDialog::eventFilter(watched, event);
}

void frmLogin::closeEvent(QCloseEvent *event)
{
    removeBalloon();
    QDialog::closeEvent(event);
}

void frmLogin::done(int result)
{
    // accept() and QDialog::reject() both pass through done(), which makes this the common exit
    // for the balloon.
    removeBalloon();
    QDialog::done(result);
}
