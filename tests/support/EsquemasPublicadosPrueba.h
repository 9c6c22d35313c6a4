#pragma once
// The schemas the tax authorities publish, kept as published in the folder "shared/schemas"
// beside the source tree (CI and every developer have it; the project does not copy them):
// the TicketBAI schemas in "ticketbai_api", the Batuz LROE ones in "ticketbai_api_batuz",
// Facturae in "facturae", each folder with the schemas they import. Tests install them as a
// site does, flat in the program's "XSD" folder under the names the program asks for, and
// also read them where they lie, the layout's folder as the base of their imports. Where the
// folder is absent, the tests that need it skip, saying so.
#include "tests/support/CarpetaFuentesPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// The folder of the published schemas; empty when it is not beside the source tree.
inline QString CarpetaEsquemasPublicados()
{
    const QString carpeta = QDir::cleanPath(CarpetaFuentes() + QStringLiteral("/../shared/schemas"));
    return QFileInfo(carpeta + QStringLiteral("/ticketbai_api")).isDir() ? carpeta : QString();
}

// Skips the test when the published schemas are not there.
#define KRM_REQUIERE_ESQUEMAS_PUBLICADOS()                                                                                        \
    do {                                                                                                                          \
        if (CarpetaEsquemasPublicados().isEmpty())                                                                                \
            GTEST_SKIP() << "the published tax schemas are not in ../shared/schemas beside the source tree";                      \
    } while (false)

// The published files an installation puts in its "XSD" folder: (path in the layout, name in
// the folder). The TicketBAI schemas lose the blank of their published names.
inline QList<std::pair<QString, QString>> EsquemasPublicadosDeLaInstalacion()
{
    const QString raiz = CarpetaEsquemasPublicados();
    QList<std::pair<QString, QString>> r = {
        {QStringLiteral("ticketbai_api/v1.2/ticketBai V1-2.xsd"), QStringLiteral("ticketBaiV1-2.xsd")},
        {QStringLiteral("ticketbai_api/v1.2/Anula_ticketBai V1-2.xsd"), QStringLiteral("Anula_ticketBaiV1-2.xsd")},
        {QStringLiteral("ticketbai_api/xmldsig-core-schema.xsd"), QStringLiteral("xmldsig-core-schema.xsd")},
        {QStringLiteral("ticketbai_api/XAdES01903v132-201601.xsd"), QStringLiteral("XAdES01903v132-201601.xsd")},
        {QStringLiteral("ticketbai_api/XAdES01903v141-201601.xsd"), QStringLiteral("XAdES01903v141-201601.xsd")},
    };
    if (raiz.isEmpty()) return r;
    for (const QString &n : QDir(raiz + QStringLiteral("/ticketbai_api_batuz")).entryList({QStringLiteral("batuz_*.xsd")}, QDir::Files))
        r.append({QStringLiteral("ticketbai_api_batuz/") + n, n});
    for (const QString &n : QDir(raiz + QStringLiteral("/ticketbai_api_batuz/v1.0.7")).entryList({QStringLiteral("LROE_*.xsd")}, QDir::Files))
        r.append({QStringLiteral("ticketbai_api_batuz/v1.0.7/") + n, n});
    return r;
}

// Copies the published schemas flat into the folder, as a site installs them; false when the
// published folder is absent or a copy fails.
inline bool InstalarEsquemasPublicados(const QString &carpetaXSD)
{
    const QString raiz = CarpetaEsquemasPublicados();
    if (raiz.isEmpty() || !QDir().mkpath(carpetaXSD)) return false;
    for (const auto &[origen, nombre] : EsquemasPublicadosDeLaInstalacion()) {
        const QString destino = carpetaXSD + u'/' + nombre;
        QFile::remove(destino);
        if (!QFile::copy(raiz + u'/' + origen, destino)) return false;
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}
