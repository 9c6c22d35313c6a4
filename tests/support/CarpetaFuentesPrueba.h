#pragma once
// The source tree of the project, for tests that read its files (the schema, the looks, the
// form files): CTest gives it to every test as KRM_SOURCE_DIR, so a build in any folder finds
// it. A test run without it (a test program started by hand) says how to give it.
#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>

inline QString CarpetaFuentes()
{
    const QString carpeta = qEnvironmentVariable("KRM_SOURCE_DIR");
    if (carpeta.isEmpty()) {
        std::fprintf(stderr, "KRM_SOURCE_DIR is not set: run the tests through ctest, or set it to the source tree\n");
        std::abort();
    }
    return QDir(carpeta).absolutePath();
}
