#include "mailimport/manager/TOrvMailContactReloader.h"

#include "mailimport/TOrvMailContact.h"

#include <QCoreApplication>

namespace Mail {

namespace {

// Messages whose state one query fetches; the lists wait for the whole pass anyway.
constexpr int MessagesPerQuery = 200;

} // namespace

TOrvMailContactReloader::TOrvMailContactReloader(std::shared_ptr<TOrvMailList> mails, TOrvMailContact *contact)
    : TOrvMailListWorker(std::move(mails), contact)
{
}

QString TOrvMailContactReloader::progressPrefix() const
{
    return QCoreApplication::translate("Mail::TOrvMailContactReloader", "Probíhá načítaní vazeb (");
}

void TOrvMailContactReloader::Execute()
{
    if (!mails() || !contact())
        return;
    QList<TOrvMailPtr> batch;
    const auto load = [&] {
        QList<TOrvMail *> pending;
        for (const TOrvMailPtr &listed : std::as_const(batch))
            pending << listed.get();
        // LoadDatabaseStates marks the messages as not stored when the database is closed.
        contact()->LoadDatabaseStates(pending);
        batch.clear();
    };
    TOrvMailPtr mail = First();
    while (!Terminated() && mail) {
        batch << mail;
        if (batch.size() == MessagesPerQuery)
            load();
        mail = Next();
    }
    if (!batch.isEmpty())
        load();
}

} // namespace Mail
