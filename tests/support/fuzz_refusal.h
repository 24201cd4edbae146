// How a fuzz target tells an input the game refuses from a fault. The game
// reports two kinds of error cleanly: a fatal alert (which a target above the
// toolbox turns into FatalAlertError with a FatalAlertCapture) and the
// toolbox's standard errors (runtime_error, and the logic_error kinds such as
// "Read past end of stream!"), which reach the outer handler of the game's
// main and end it with a message box. Both are refusals. Anything else, such
// as bad_alloc or an exception that is not a standard one, leaves the target
// and ends the run as a crash, as do sanitizer findings and aborts.
#pragma once
#include <stdexcept>

// Runs the input's work; false when the game refused the input.
template <typename Work>
bool RunUnlessRefused(Work&& work) {
    try {
        work();
        return true;
    } catch (const std::runtime_error&) {
    } catch (const std::logic_error&) {
    }
    return false;
}
