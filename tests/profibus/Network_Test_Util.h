/*
 * Reads fixture files and parses them to XML trees, and moves device lists through Read_Net_Profi
 * and Build_Net_Profi. Failures are reported as non-fatal expectations, so a test keeps running
 * and sees an empty tree or an empty or partial device list rather than stopping.
 */
#pragma once
// Helpers of the network store tests: fixtures of tests/fixtures/network and a configuration
// folder with copies of them.
#include "platform/XmlDoc.h"
#include "platform/XmlTree.h"
#include "profibus/UPROFI_Network_Store.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace network_test {

inline QString Fixture_Path(const QString& name) {
    return QStringLiteral(PLENDOR_FIXTURES_DIR "/network/") + name;
}

inline QByteArray Fixture(const QString& name) {
    QFile f(Fixture_Path(name));
    // On a failed open the file name is printed and readAll returns an empty array, which the
    // caller then parses and fails on a second time.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

inline plat::Xml_Tree Parse(const QByteArray& data) {
    plat::Xml_Tree tree;
    QString why;
    EXPECT_TRUE(plat::Xml_Parse(data, tree, &why)) << why.toStdString();
    return tree;
}

// Loads Net_Profi.xml text; expects success.
inline QVector<profibus::Device> Load_Devices(const QByteArray& data, int deviceType) {
    QVector<profibus::Device> devices;
    QString error;
    // The name passed is only the file name used in error messages; the text itself comes from
    // data.
    EXPECT_TRUE(profibus::Read_Net_Profi(Parse(data), QStringLiteral("Net_Profi.xml"), deviceType,
                                         devices, &error))
        << error.toStdString();
    return devices;
}

inline QByteArray Save_Devices(const QVector<profibus::Device>& devices, int deviceType) {
    return profibus::Build_Net_Profi(devices, deviceType);
}

} // namespace network_test
