#pragma once

#include "hostapi/HostCoreGlobal.h"
#include "hostapi/TContactObject.h"

#include <QString>

namespace Host {

// What the host tells the programs beside it about itself, kept in ContactInfo.ini in the
// program directory (section "Main"): the firm or person now current in the host, the open
// profile and the logged-in user. The host writes it, the e-mail import reads it. A value;
// each member's default is what a missing file or key reads as.
struct ORV_HOSTCORE_EXPORT ContactInfo
{
    // What the host writes while no firm or person is current.
    static constexpr TContactObject NoSubject{0, {-1, -1}};

    TContactObject subject{-1, {-1, -1}}; // SubjectID, CPCX, CX; none unless a firm or person
    QString subjectName;                  // SubjectName
    int site = -1;                        // ProfilID: the site number records are written with
    QString profileName;                  // ProfilName
    QString profilePath;                  // ProfilPath; empty when no profile is open
    QString userName;                     // UserName
    QString domName;                      // DomName: written into CREATOR and LASTEDIT

    // A firm or person is open in the host: something to save to.
    bool hasSubject() const { return subject.isSubject(); }

    static QString fileName(); // <program directory>/ContactInfo.ini
    static ContactInfo read();
    static ContactInfo read(const QString &filePath);
    // Replaces the file atomically, so a reader never sees half of it; keys of the section
    // that this type does not know are kept. Throws EOrvIoError when it cannot be written.
    void write() const;
    void write(const QString &filePath) const;

    bool operator==(const ContactInfo &other) const = default;
};

} // namespace Host
