#pragma once
// The start's INI file of a test that runs the program on a site database of the PostgreSQL
// cluster the environment names (scripts/pg_cluster): the provider, the site, the cluster's
// login, and no start-up diagnoses (the site has no agent and no password to report).
#include "platform/rtl/IniFile.h"

#include <QString>

inline void EscribirSitioPostgreSQL(const QString &archivoINI, const QString &baseDatos)
{
    const QString port = qEnvironmentVariable("PGPORT");
    TIniFile ini(archivoINI);
    const QString seccion = QStringLiteral("Microsoft SQL Server");
    ini.WriteString(seccion, QStringLiteral("ProviderMSSQL"), QStringLiteral("PostgreSQL"));
    ini.WriteString(seccion, QStringLiteral("NombreServidorSQL"),
                    qEnvironmentVariable("PGHOST") + (port.isEmpty() ? QString() : u':' + port) + u'/' + baseDatos);
    ini.WriteString(seccion, QStringLiteral("CodigoUsuarioSQL"), qEnvironmentVariable("PGUSER"));
    ini.WriteString(QStringLiteral("Configuración"), QStringLiteral("DesactivarDiagnostico"), QStringLiteral("SI"));
}
