#pragma once
// The bare database of the benchmarks that need no company: BENCH on a server over a temporary
// folder, opened through the kernel's connection named "Database", which the kernel's
// connections then answer with, or through a session of the server alone; and the stock
// ledger's tables some of them fill.
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "platform/db/ADOConnection.h"
#include "platform/server/Server.h"
#include "platform/server/Session.h"

#include <QTemporaryDir>

#include <memory>

// Opens BENCH in `dir` on `db`; the server is returned for whoever reads its files.
inline std::shared_ptr<server::Server> AbrirBaseDatosBench(const QTemporaryDir &dir, std::unique_ptr<TKRMDatabase> &db)
{
    const QString servidor = QStringLiteral("SRV_") + dir.path();
    TADOConnection::RegisterServer(servidor, dir.path());
    auto srv = server::Server::open(dir.path());
    srv->createDatabase(QStringLiteral("BENCH"));
    db = std::make_unique<TKRMDatabase>();
    db->setObjectName(QStringLiteral("Database"));
    db->SetDatabaseName(QStringLiteral("BENCH"));
    db->SetServerName(servidor);
    db->SetUserName(QStringLiteral("sa"));
    db->SetLoginPrompt(false);
    db->SetConnectionString(db->GetConnectionString());
    db->Open();
    AsignarConexionesKernel([&db](QObject *) { return QList<TKRMDatabase *>{db.get()}; });
    return srv;
}

// The same database reached through the server alone: the server over `dir` made into `srv`,
// BENCH created from master, and a session on it. Throws the server's errors.
inline std::unique_ptr<server::Session> AbrirSesionBench(const QTemporaryDir &dir, std::shared_ptr<server::Server> &srv)
{
    srv = server::Server::open(dir.path());
    {
        server::Session master(srv, QStringLiteral("master"));
        master.execute(QStringLiteral("CREATE DATABASE BENCH"));
    }
    return std::make_unique<server::Session>(srv, QStringLiteral("BENCH"));
}

// MOVIMTO with its key and its index by article and date, and ARTICULO with the articles'
// behaviour, both empty.
inline void CrearTablasLibroBench(TKRMDatabase &db)
{
    db.Execute(QStringLiteral(
        "CREATE TABLE MOVIMTO (Numero INT NOT NULL, CodigoArticulo VARCHAR(30) NULL, Fecha DATETIME NULL, "
        "Hora DATETIME NULL, TipoMovimiento VARCHAR(3) NULL, CodigoCuenta INT NULL, CodigoAlmacen VARCHAR(8) NULL, "
        "Cantidad FLOAT NULL, Precio FLOAT NULL, Importe FLOAT NULL, NumeroDocumento INT NULL, LineaDocumento SMALLINT NULL, "
        "NumeroLote VARCHAR(20) NULL, FechaCaducidad DATETIME NULL, Version VARCHAR(20) NULL, Observaciones TEXT NULL, "
        "StockArticulo FLOAT NULL, StockAlmacen FLOAT NULL, StockLote FLOAT NULL, StockVersion FLOAT NULL, "
        "PrecioMedio FLOAT NULL, Ubicacion VARCHAR(20) NULL, Auto VARCHAR(2) NULL, StockUbicacion FLOAT NULL, "
        "CONSTRAINT MOVIMTO_Clave1 PRIMARY KEY (Numero))"));
    db.Execute(QStringLiteral("CREATE INDEX MOVIMTO_Clave2 ON MOVIMTO (CodigoArticulo, Fecha, Hora, Numero)"));
    db.Execute(QStringLiteral("CREATE TABLE ARTICULO (Codigo VARCHAR(30) NOT NULL, Comportamiento VARCHAR(30) NULL, "
                              "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (Codigo))"));
}
