// The messages of the communication checks and the configuration windows, as the user reads them.
#include "shell/ULanguage.h"

#include <gtest/gtest.h>

namespace {

// One message: its number for LT and the exact text expected, trailing spaces included.
struct Wording {
    int n;
    const char* text;
};

// Failure output names only the message number, which identifies the case.
void PrintTo(const Wording& c, std::ostream* os) {
    *os << "text " << c.n;
}

// Each instantiation runs ReadAsWritten once per Wording value.
class CheckMessages : public ::testing::TestWithParam<Wording> {};

TEST_P(CheckMessages, ReadAsWritten) {
    // Compared as std::string, byte for byte, so a changed space, letter or punctuation mark fails
    // the case and the failure prints readable text.
    EXPECT_EQ(shell::LT(GetParam().n).toStdString(), GetParam().text) << GetParam().n;
}

// Several numbers share one text, such as 1804 and 2392, or 971 and 1805. Numbers such as 68 to
// 96, 405 to 408 and 1098 upward are the same message numbers the check tests expect, so this
// table shows the wording a user reads for each check failure. Some texts end with a trailing
// space and others do not; these strings are compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Texts, CheckMessages,
    ::testing::Values(
        Wording{28, "Name project not valid"},
        Wording{29, "Name project not valid because directory already exists"},
        Wording{68, "Error!! PROFIBUS Device ID must be between 1 and 125. "},
        Wording{69, "Error!! Modbus Answer Delay must be between 0 and 4294967295 ms. "},
        Wording{70, "Error!! Ethernet IP1 must be between 0 and 255. "},
        Wording{77, "Error!! Ethernet SubNet Mask 4 must be between 0 and 255. "},
        Wording{80, "Error!! Gateway IP3 must be between 0 and 255. "},
        Wording{83, "Error!! Ethernet Port must be different from 10000. "},
        Wording{87, "Error!! Ethernet Companion IP4 must be between 0 and 255. "},
        Wording{89, "Error!! Ethernet Companion Port must be different from Ethernet Port. "},
        Wording{90, "Error!! Ethernet Companion Port must be different from 10000. "},
        Wording{96, "Error!! PROFINET Port must be equal to 34964. "},
        Wording{405, "Error!! BACnet Port must be between 0 and 65535 and different from 10000"},
        Wording{408, "Error CANopen!! Delay must be between 0 and 255 seconds"},
        Wording{1098, "Error BACnet!! MAC Address must be between 0 and 127"},
        Wording{1102, "Error BACnet!! Network must be between 1 and 65534"},
        Wording{1123, "Error!! IEC61850 Server IP Address 4 must be between 0 and 255"},
        Wording{1140, "Error!! IEC61850 Server DNS 4 must be between 0 and 255"},
        Wording{
            1141,
            "Error IEC61850 Server!! Port must be between 0 and 65535, and different from 10000"},
        Wording{2392, "Error NTP!! Poll Time must be between 0 and 10000000 seconds"},
        Wording{1785, "Error PROFIBUS Master!! Device ID must be between 1 and 125"},
        Wording{1794, "Error Ethernet!! GATEWAY IP 1 must be between 0 and 255"},
        Wording{1804, "Error NTP!! Poll Time must be between 0 and 10000000 seconds"},
        Wording{971, "Do you want to exit without saving changes?"},
        Wording{1805, "Do you want to exit without saving changes?"},
        Wording{1011, "Row Already used. Do you want to overwrite the values?"},
        Wording{1012, "Error in the Copy values!!! Copy a valid row before Paste it"},
        Wording{1602, "Error!!! Copy a valid row before Paste it"},
        Wording{
            1161,
            "No configuration to open: the PROJECTS folder holds no configuration. Create a New "
            "Configuration first."},
        Wording{1162, "Error!! The communication parameters could not be saved."},
        Wording{1630, "No configuration to open: the PROJECTS folder holds no configuration "
                      "folder. This model needs none: Set Communication and Update Device work "
                      "on the PROJECTS folder itself."}));

} // namespace
