#pragma once
// The session state of the desktop program: one record, owned by the main window and read by every
// screen. Field names follow the columns and settings they mirror.
// moc cannot parse the standard concepts the money type pulls in.
#ifndef Q_MOC_RUN
#include "core/money.h"
#endif

#include <QString>
#include <vector>

namespace services {

// One row of the rights lookup: right code as decimal text, entry right, operation right.
struct RightRow {
    QString code;
    QString g;
    QString k;
};

// The audit record a screen fills before calling IZLKAYIT; it keeps its values between calls.
struct PendingAudit {
    QString acik; // description, cut to 150 characters when written
    QString bolum; // program section
    QString tur; // "Y" new, "D" change, "S" deletion
    int kayno1 = 0;
    int kayno2 = 0;
};

struct Session {
    // Working year and today's date split by TARIHBUL.
    QString calyil;
    int ay = 1;
    QString ayadi;
    int gun = 1;
    QString gunadi;
    QString donem = QStringLiteral("1");

    // Logged-in user and the last rights lookup.
    int usrno = 0;
    QString usr;
    QString usracik;
    QString g = QStringLiteral("E");
    QString k = QStringLiteral("E");
    std::vector<RightRow> rights;

    // Settings of the user and of the accounting program.
    QString srv, yol, bform, nviyol, banyol, sgkyol;
    QString muhyol, muhkod, vtsm;

    // Flags of the start-up cycle.
    bool vtyok = false;
    bool basladi = false;
    QString durdur;
    // Registry lookups list workers only (institution kind "K").
    bool sicilWorkersOnly = false;

    PendingAudit audit;

    // Mirror of the institution settings row, refreshed by TANIMOKU.
    QString kurum, tur, fmdur, ikdur, ibortur, sdur, sengver, fmsskmat, oniz, udur, izl, ikesdur, hborkesdur,
        asucistisna;
    int ibkod = 0;
    int iodemebkod = 0;
    core::Money gunsaat;
    QString mail, bmail, nviusr, nvipswd;
};

} // namespace services
