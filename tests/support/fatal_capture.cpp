/*
 * Swaps the fatal alert handler for a throwing one and keeps the replaced handler, so nested
 * captures unwind in reverse order.
 */
#include "support/fatal_capture.h"

#include "framework/core/alerts.h"

namespace {

[[noreturn]] void ThrowFatal(const char* text) {
    throw FatalAlertError(text);
}

}  // namespace

FatalAlertCapture::FatalAlertCapture() : previous_(SetFatalAlertHandler(ThrowFatal)) {}
FatalAlertCapture::~FatalAlertCapture() { SetFatalAlertHandler(previous_); }
