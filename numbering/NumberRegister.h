// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The register of issued blank numbers. It may lie on a network share that
// several desktops use at once, so it holds no lock and rewrites nothing:
// each range of numbers taken is a record file REGISTER/SERIES/K (K = 1, 2,
// ...) written whole under a temporary name, flushed, and published with
// link(), which fails when K exists - the one exclusive step, kept by NFS and
// SMB alike. A writer that loses the race reads the winner's record and
// tries K + 1, so a record is only ever made by one who saw every record
// before it: no number is issued twice. After the print a mark K.done (or
// K.spoiled with the reason) is made with an exclusive create; a record
// without one was taken by a print that never said how it ended. A crash
// leaves at most a recorded range no one printed, never a number twice.
// A share without hard links is refused, not used unsafely.

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace numbering {

struct Reservation {
    enum class State { Unconfirmed, Printed, Spoiled };

    QString series;
    int record = 0; // K
    qint64 first = 0;
    qint64 last = 0;
    QString form;         // the template's file name
    QString formTitle;    // as the catalogue names it
    QString organisation; // short name; empty: none
    QString output;       // printer name or PDF file
    QDateTime takenAt;    // UTC
    QString host, user;
    qint64 pid = 0;
    State state = State::Unconfirmed;
    QString note; // why spoiled
};

class NumberRegister {
public:
    // `folder` holds the series' folders (created when needed).
    explicit NumberRegister(QString folder);

    // The series of a form for an organisation; `period` ("2027-01") for forms
    // numbered anew each month, else empty. Safe as a file name on any share.
    static QString seriesName(const QString &organisation, const QString &form, const QString &period = {});

    // The number after the highest one issued in the series (1 for a new series).
    std::optional<qint64> nextFree(const QString &series, QString *error) const;

    // Takes `count` numbers from `first` (0: the next free one). Refused when
    // any of them was issued before in the series.
    std::optional<Reservation> reserve(const QString &series, qint64 first, qint64 count, Reservation details,
                                       QString *error);

    // Marks the reservation as printed, or spoiled with the reason. A mark
    // made before stays (the first word on a range is kept).
    bool confirm(const Reservation &reservation, QString *error);
    bool markSpoiled(const Reservation &reservation, const QString &note, QString *error);

    // Every reservation of a series (all series when empty), oldest first.
    QList<Reservation> log(const QString &series, QString *error) const;

    const QString &folder() const { return m_folder; }

    // Steps of a reservation, for tests that stop a process at each.
    enum class Step { TemporaryWritten, TemporarySynced, Linked, Marked };
    using StepHook = void (*)(Step);
    static void setStepHook(StepHook hook);

private:
    // The records read so far, per series: records never change, so each is
    // read once (copies of a register share them).
    struct Cache;
    std::shared_ptr<Cache> m_cache;
    QString m_folder;
};

} // namespace numbering
