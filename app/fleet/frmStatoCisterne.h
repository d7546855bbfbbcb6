#pragma once
// The tank status: the litres left in each tank that has a load (or in the chosen
// one), the litres loaded less those the trips' fuel lines drew, with their total. It
// reads only.

#include <OpenRequest.h>

#include <QWidget>

#include <map>
#include <memory>

class LookupField;
class QLabel;
class QPushButton;
class QTreeWidget;

class frmStatoCisterne : public QWidget, public OpenableWindow {
    Q_OBJECT
public:
    explicit frmStatoCisterne(QWidget *parent = nullptr);
    ~frmStatoCisterne() override;

    // Needs the view right of "frmGestioneCisterne", the owner of the loads shown.
    bool startMe(const OpenRequest &request) override;

    // cmdSfoglia 0: fills the list and the total.
    void calcolaLitri();

private:
    void formattaLista();
    // The litres the trips drew from each tank (from that one alone when tank is above
    // 0), by tank, each sum rounded half to even: one statement for the whole list.
    std::map<qint32, qint32> getLitriErogati(qint32 tank);

    LookupField *m_cisterna = nullptr;
    QPushButton *cmdEsegui = nullptr;
    QTreeWidget *lswElement = nullptr;
    QLabel *lblTotaleLitri = nullptr;
    std::unique_ptr<QObject> m_wrapper;
};
