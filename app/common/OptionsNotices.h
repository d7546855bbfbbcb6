#pragma once
// What the options window tells every window that follows the options: one notifier
// for the whole program, whose signal is raised after the options were saved.
//
//   connect(&OptionsNotices::instance(), &OptionsNotices::optionsSaved, this, &frmX::optionsChanged);

#include <QObject>

class OptionsNotices : public QObject {
    Q_OBJECT
public:
    static OptionsNotices &instance();

signals:
    // The options were saved (the accounting year and the folders may have changed).
    void optionsSaved();

private:
    OptionsNotices() = default;
};
