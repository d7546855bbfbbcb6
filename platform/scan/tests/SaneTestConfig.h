#pragma once
// A SANE configuration folder whose only backend is SANE's "test" backend, pointed to by
// SANE_CONFIG_DIR while the object lives. The test backend's settings are written
// anew by set(); each scan reads them again. One for the whole test program: SANE
// takes the folder from the environment once per process.

#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace sanetest {

class SaneTestConfig {
public:
    SaneTestConfig();
    ~SaneTestConfig();

    // The backend's settings: the defaults below with these replaced or added (a text
    // value is quoted, as "scan-source" "Automatic Document Feeder").
    //   number_of_devices 2, mode Gray, depth 8, resolution 50, scan-source Flatbed,
    //   read-status-code Default, test-picture Grid, page 40 x 50 mm.
    void set(const QMap<QString, QString> &settings = {});
    // No backend at all (the test backend cannot be told to have no device), until set().
    void noBackend();

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

} // namespace sanetest
