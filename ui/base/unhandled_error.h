// The report of an exception that escaped a handler: a plain-text message box naming it.
#pragma once

// Call only inside a catch block: names the exception being handled (its type and message) in a
// modal message box, after which the program goes on.
void reportCurrentException();
