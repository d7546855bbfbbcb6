#pragma once
// The bank details (Banche) of the contacts of the bank category (GrpBanca). The
// window moves over those contacts, with or without a bank row, and shows each with
// its name and address read-only: the record's ID is the contact's (lblRIDContatto),
// the bank row's ID the window's own lblRIDBanca (empty: the contact has no bank row;
// "-1": a bank row is being entered), which decides between insert and update. Edit
// on a contact without a bank row enters its first one; a delete removes the bank
// row only. cmdSfoglia_1 picks the contact of a new bank row; "Nuovo" in the search
// opens the address book on a new contact (key "ContattoBanca"), whose contact the
// window then edits. Other users' private contacts never show.
//
// At unload, after the base's evtUnloadWithRecord, evtUnloadWithRecordContatto hands
// the opener the contact shown, unless it is a contact without a bank row.

#include <RecordFormBase.h>
#include <WindowNotices.h>

#include <utility>

class frmBanche : public RecordFormBase, public BankNotices {
    Q_OBJECT
public:
    explicit frmBanche(QWidget *parent = nullptr);

    bool startMe(const OpenRequest &request) override;
    bool annullaRecord() override;

    QMetaObject::Connection
    onUnloadWithRecordContatto(QObject *context, std::function<void(const QString &key, qint32 rid)> handler) override
    {
        return connect(this, &frmBanche::evtUnloadWithRecordContatto, context, std::move(handler));
    }

signals:
    void evtUnloadWithRecordContatto(const QString &sKey, qint32 lRID);

protected:
    QString deleteQuestion() const override;
    BrowseRequest browseRequest() const override;
};
