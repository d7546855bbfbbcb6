#pragma once
// A stand-in of the search dialog: keeps every request and gives the answers queued
// (0, cancelled, once they run out).

#include <BrowseDialog.h>

#include <QList>

namespace zelmor::test {

class BrowseStandIn {
public:
    BrowseStandIn()
    {
        setBrowseDialog([this](const BrowseRequest &request) {
            requests << request;
            return answers.isEmpty() ? 0 : answers.takeFirst();
        });
    }
    ~BrowseStandIn() { setBrowseDialog({}); }
    BrowseStandIn(const BrowseStandIn &) = delete;
    BrowseStandIn &operator=(const BrowseStandIn &) = delete;

    BrowseStandIn &answer(qint32 id)
    {
        answers << id;
        return *this;
    }

    QList<BrowseRequest> requests;
    QList<qint32> answers;
};

} // namespace zelmor::test
