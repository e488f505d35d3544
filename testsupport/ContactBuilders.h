#pragma once

#include "hostapi/TContactObject.h"

#include <QString>

namespace Orv::Test {

class TestProfile;

// Firms, persons and their connections written straight into a test profile, as the host
// stores them. Firms and persons of a profile get the keys site/1, site/2 … in the order
// they are added.
Host::TContactObject addFirm(TestProfile &profile, const QString &firma, const QString &pforma = {},
                             const QString &ulice = {}, const QString &misto = {}, const QString &psc = {});
Host::TContactObject addPerson(TestProfile &profile, const QString &fname, const QString &sname,
                               const QString &ftitul = {}, const QString &stitul = {});
// A connection of a firm or person (CONNECT, key from the LASTCS counter).
void addConnection(TestProfile &profile, const Host::TContactObject &owner, int spojtyp, int typ,
                   const QString &volacka, const QString &telefon);
// An e-mail address of a firm or person: a connection of SPOJTYP 1, TYP 1.
void addAddress(TestProfile &profile, const Host::TContactObject &owner, const QString &address);

// The first `count` firms and then persons of the profile, in key order.
Host::TContactObjectList firstSubjects(TestProfile &profile, int count);

} // namespace Orv::Test
