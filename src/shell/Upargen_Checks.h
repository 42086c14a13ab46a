#pragma once
// The checks that run when a communication window is confirmed. They look at the plain field
// values only, run in a fixed order and stop at the first failing field.
#include "shell/Upargen_Store.h"

namespace shell {

// Number of the interface text that reports the first invalid field, or 0 when every check of
// the device type passes (the window of every device type but 15).
int Pargen_Check(int device_type, const TPargen_Fields& fields);
// The same for the window of the MQTT model (device type 15).
int ParGen2_Check(const TPargen_Fields& fields);

// A field's text read as a number by the program-wide integer rule; a text that is no number
// reads as -1, so it fails every range check.
int32_t Check_Int(const QString& text);
// The same rule into 64 bits; a text that is no number reads as 4294967296.
int64_t Check_Int64(const QString& text);

} // namespace shell
