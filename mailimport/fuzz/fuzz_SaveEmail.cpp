// Feeds SaveEmail arbitrary header values, subjects and injected database failures, and
// checks after every call what the stored data must keep: one EMAIL row per ENTRYID, one
// link per subject and message, counters equal to the keys the rows used.
#include "mailimport/TOrvMailContact.h"

#include "testsupport/ContactBuilders.h"
#include "testsupport/TestProfile.h"

#include "base/Errors.h"
#include "base/fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

using namespace Mail;
using namespace Qt::StringLiterals;
using Orv::Fuzz::check;

namespace {

// State shared by all fuzz inputs: one profile database, the contact object opened on it, and a
// firm and a person to link mails to.
struct World
{
    // Declared first, so it is built before addFirm and addPerson use it in the members below.
    Orv::Test::TestProfile profile;
    TOrvMailContact contact;
    Host::TContactObject firm = Orv::Test::addFirm(profile, u"Alfa"_s);
    Host::TContactObject person = Orv::Test::addPerson(profile, u"Jana"_s, u"Nováková"_s);
};

World &world()
{
    // Created on first use and never deleted; aborts when Open fails, so no input runs against an
    // unopened contact.
    static World *w = [] {
        auto *created = new World;
        if (!created->contact.Open(created->profile.path(), {}))
            std::abort();
        return created;
    }();
    return *w;
}

QString text(FuzzedDataProvider &data)
{
    // At most 300 bytes; invalid UTF-8 turns into replacement characters instead of failing.
    return QString::fromUtf8(data.ConsumeRandomLengthString(300));
}

// True when the query finds no row.
bool noRows(World &w, const QString &query)
{
    // Wraps any query as a subquery and counts its rows.
    return w.profile.connection().scalar(u"SELECT COUNT(*) FROM (%1)"_s.arg(query)).toLongLong() == 0;
}

void checkInvariants(World &w)
{
    check(noRows(w, uR"(SELECT "ENTRYID" FROM "EMAIL" GROUP BY "ENTRYID" HAVING COUNT(*) > 1)"_s));
    check(noRows(w, uR"(SELECT 1 FROM "LINK" GROUP BY "ID", "CPCX", "CX", "CPCY", "CY" HAVING COUNT(*) > 1)"_s));
    // Every link's Y side must point at an existing EMAIL row, so a failed save may not leave a
    // link behind.
    check(noRows(w, uR"(SELECT 1 FROM "LINK" WHERE NOT EXISTS
                        (SELECT 1 FROM "EMAIL" WHERE "CPCEM" = "LINK"."CPCY" AND "CEM" = "LINK"."CY"))"_s));
    // The key counters must equal the highest stored keys, even after a call that failed part way.
    check(w.profile.counter(u"LASTCEM"_s) == w.profile.maxKey(u"EMAIL"_s, u"CPCEM"_s, u"CEM"_s));
    check(w.profile.counter(u"LASTCL"_s) == w.profile.maxKey(u"LINK"_s, u"CPCL"_s, u"CL"_s));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    World &w = world();
    FuzzedDataProvider data(bytes, size);
    // Each pass spends bytes on one SaveEmail call; the loop ends when the input is used up.
    while (data.remaining_bytes() > 0) {
        // Few identifiers collide often; the others are whatever the input holds.
        const QString uniqueId = data.ConsumeBool() ? QStringLiteral("id-%1").arg(data.ConsumeIntegralInRange(0, 3))
                                                    : text(data);
        const auto direction = data.ConsumeBool() ? TOrvMailDirection::Outbox : TOrvMailDirection::Inbox;
        TOrvMail mail(direction, uniqueId, QDateTime::currentDateTime(), text(data), text(data), text(data),
                      data.ConsumeBool());
        mail.SetDetail({}, text(data), data.ConsumeBool());
        Host::TContactObject subject = data.ConsumeBool() ? w.firm : w.person;
        if (data.ConsumeIntegralInRange(0, 7) == 0)
            subject.kind = data.ConsumeIntegralInRange(-1, 4);
        const int failAt = data.ConsumeIntegralInRange(0, 12);
        // A value of 0 turns injection off; otherwise the database fails at that step of the call.
        w.contact.dataSource().connection()->failStep(failAt);
        bool saved = false;
        try {
            saved = w.contact.SaveEmail(Orv::Test::TestProfile::Site, text(data), mail, subject);
        } catch (const EOrvDatabaseError &) {
            // A database error is allowed only when a failure was injected.
            check(failAt > 0);
        }
        // Injection is switched off before the checks so that their queries run normally.
        w.contact.dataSource().connection()->failStep(0);
        // A successful save must be findable; a failed or thrown one is held to the invariants
        // alone.
        check(!saved || w.contact.IsEmailInDB(mail));
        checkInvariants(w);
    }
    return 0;
}
