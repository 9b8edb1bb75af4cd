// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A slot that can fail catches at its own boundary: nothing it throws may
// unwind through Qt's signal dispatch, from which Qt can only leave the
// event loop. Every window shows the failure in the same box.

#include <QString>

#include <exception>
#include <utility>

class QWidget;

namespace rpt {

// The title of the box: the program's caption, set by the program.
void setFailureTitle(const QString &title);
QString failureTitle();

// What was thrown, in the user's words: the no-memory text for
// std::bad_alloc, the message of any other std::exception.
QString failureText(const std::exception_ptr &failure);

// The box (object name "ExceptionBox"), modal over parent's window.
void showFailure(QWidget *parent, const QString &message);

// Runs a slot's work; what it throws is shown in the box over parent and
// goes no further. False when the work failed.
template <class Work> bool guarded(QWidget *parent, Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        showFailure(parent, failureText(std::current_exception()));
        return false;
    }
}

// A slot for connect() that runs work guarded.
template <class Work> auto guardedSlot(QWidget *parent, Work work)
{
    return [parent, work = std::move(work)](auto &&...) { guarded(parent, work); };
}

} // namespace rpt
