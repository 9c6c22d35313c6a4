#pragma once
// A company database "EMP1" and a general database "GENERAL" on a temporary data folder, the
// kernel connections "Database" and "DatabaseGeneral" on them, the stand-in kernel for messages
// and a general data module. Tables are made with plain statements on the connections.
#include "tests/genew/rutinas/NucleoDePrueba.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "platform/server/Server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class GenemoduFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString servidor = QStringLiteral("SRV_") + dir.path();
        TADOConnection::RegisterServer(servidor, dir.path());
        auto srv = server::Server::open(dir.path());
        srv->createDatabase(QStringLiteral("EMP1"));
        srv->createDatabase(QStringLiteral("GENERAL"));
        Conectar(database, QStringLiteral("Database"), QStringLiteral("EMP1"), servidor);
        Conectar(general, QStringLiteral("DatabaseGeneral"), QStringLiteral("GENERAL"), servidor);
        AsignarConexionesKernel([this](QObject *) { return QList<TKRMDatabase *>{&database, &general}; });
        HooksGeneruti().mensajeSimple = [this](const QString &texto) { mensajesSimples << texto; };
        nucleo.valores.insert(QStringLiteral("AliasBaseDatosGeneral"), QStringLiteral("GENERAL"));
        modulo = std::make_unique<TModuloDatos>();
        modulo->ModuloDatosCreate(modulo.get());
        ModuloDatos = modulo.get();
    }

    void TearDown() override
    {
        modulo.reset();
        HooksGenemodu() = GenemoduHooks{};
        AsignarConexionesKernel(TConexionesKernel());
    }

public:
    static void Conectar(TKRMDatabase &db, const QString &nombre, const QString &catalogo, const QString &servidor)
    {
        db.setObjectName(nombre);
        db.SetDatabaseName(catalogo);
        db.SetServerName(servidor);
        db.SetUserName(QStringLiteral("sa"));
        db.SetLoginPrompt(false);
        db.SetConnectionString(db.GetConnectionString());
        db.Open();
    }

protected:
    // Runs statements on the company database.
    void Ejecutar(const QString &sql) { database.Execute(sql); }

    // Dialogs shown so far, "kind|text" each.
    QStringList Dialogos() const { return nucleo.dialogos; }

    QTemporaryDir dir;
    NucleoDePrueba nucleo;
    QStringList mensajesSimples;
    TKRMDatabase database, general;
    std::unique_ptr<TModuloDatos> modulo;
};

// A second workstation, in the child process of a two-process test: the stand-in kernel and
// the kernel connections on the parent test's data folder (KRM_CHILD_FOLDER).
class PuestoHijo
{
public:
    PuestoHijo()
    {
        const QString carpeta = QString::fromLocal8Bit(qgetenv("KRM_CHILD_FOLDER"));
        servidor = QStringLiteral("SRV_") + carpeta;
        TADOConnection::RegisterServer(servidor, carpeta);
        GenemoduFixture::Conectar(database, QStringLiteral("Database"), QStringLiteral("EMP1"), servidor);
        GenemoduFixture::Conectar(general, QStringLiteral("DatabaseGeneral"), QStringLiteral("GENERAL"), servidor);
        AsignarConexionesKernel([this](QObject *) { return QList<TKRMDatabase *>{&database, &general}; });
        nucleo.valores.insert(QStringLiteral("AliasBaseDatosGeneral"), QStringLiteral("GENERAL"));
        nucleo.grado = QStringLiteral("Silencio");
    }
    ~PuestoHijo()
    {
        HooksGenemodu() = GenemoduHooks{};
        AsignarConexionesKernel(TConexionesKernel());
    }
    PuestoHijo(const PuestoHijo &) = delete;
    PuestoHijo &operator=(const PuestoHijo &) = delete;

    NucleoDePrueba nucleo;
    QString servidor;
    TKRMDatabase database, general;
};
