#pragma once
// The kernel form on a company database "EMP1" and a general database "GENERAL" of the
// embedded server in a temporary data folder, with a general data module, the table ARTICULO
// keyed by (EMPRESA, CODIGO), and dialogs answered in turn from a list (then "Cancelar").
#include "GeneinicPrueba.h"

#include "genew/nucleo/GeneinicServiciosModulo.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/ADODataSet.h"
#include "platform/db/Field.h"
#include "platform/server/Server.h"

#include <QTemporaryDir>

class ManejadoresPrueba : public NucleoGeneinic
{
protected:
    // The application exists before the widgets of a derived fixture.
    ManejadoresPrueba() { AplicacionDePrueba(); }

    void SetUp() override
    {
        NucleoGeneinic::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(dir.isValid());
        const QString servidor = QStringLiteral("SRV_") + dir.path();
        TADOConnection::RegisterServer(servidor, dir.path());
        auto srv = server::Server::open(dir.path());
        srv->createDatabase(QStringLiteral("EMP1"));
        srv->createDatabase(QStringLiteral("GENERAL"));
        Conectar(nucleo->Database, QStringLiteral("EMP1"), servidor);
        Conectar(nucleo->DatabaseGeneral, QStringLiteral("GENERAL"), servidor);
        AliasBaseDatosGeneral = QStringLiteral("GENERAL");
        modulo = std::make_unique<TModuloDatos>();
        modulo->ModuloDatosCreate(modulo.get());
        ModuloDatos = modulo.get();
        responder = [this](TfGENEMENS &) {
            if (respuestas.isEmpty()) return int(TfGENEMENS::mrCancel);
            return respuestas.takeFirst() == QLatin1String("SI") ? int(TfGENEMENS::mrYes) : int(TfGENEMENS::mrNo);
        };
        Ejecutar(QStringLiteral(
            "CREATE TABLE ARTICULO (EMPRESA INT NOT NULL, CODIGO VARCHAR(20) NOT NULL, NOMBRE VARCHAR(40) NULL, "
            "PRECIO FLOAT NULL, FECHA DATETIME NULL, UNIDADES INT NULL, NOTAS TEXT NULL, ACTIVO BIT NULL, "
            "CONSTRAINT ARTICULO_Clave1 PRIMARY KEY (EMPRESA, CODIGO))"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE) VALUES (1, 'C001', 'Uno')"));
        // What the start-up of the connections and the module reported is not the test's.
        dialogos.clear();
    }

    void TearDown() override
    {
        modulo.reset();
        ServiciosModuloDatos() = TServiciosModuloDatos{};
        HooksGeneruti().formularioPrincipal = nullptr;
        NucleoGeneinic::TearDown();
    }

    static void Conectar(TKRMDatabase *db, const QString &catalogo, const QString &servidor)
    {
        db->SetDatabaseName(catalogo);
        db->SetServerName(servidor);
        db->SetUserName(QStringLiteral("sa"));
        db->SetConnectionString(db->GetConnectionString());
        db->Open();
    }

    void Ejecutar(const QString &sql) { nucleo->Database->Execute(sql); }

    // The document-responsibility tables of the company: RESPDOC, CONFRESP and OPERARIO, empty.
    void CrearTablasResponsabilidad()
    {
        Ejecutar(QStringLiteral(
            "CREATE TABLE RESPDOC (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(136) NOT NULL, "
            "RealizadoPor SMALLINT NULL, FechaRealizacion DATETIME NULL, AprobadoPor SMALLINT NULL, "
            "FechaAprobacion DATETIME NULL, RegistradoPor SMALLINT NULL, FechaRegistro DATETIME NULL, "
            "CONSTRAINT RESPDOC_Clave1 PRIMARY KEY (NombreTabla, ClaveTabla))"));
        Ejecutar(QStringLiteral("CREATE TABLE CONFRESP (NombreTabla VARCHAR(30) NOT NULL, CamposSolicitados TEXT NULL, "
                                "CONSTRAINT CONFRESP_Clave1 PRIMARY KEY (NombreTabla))"));
        Ejecutar(QStringLiteral("CREATE TABLE OPERARIO (Codigo SMALLINT NOT NULL, CodigoUsuario INT NULL, "
                                "Nombre VARCHAR(40) NULL, CONSTRAINT OPERARIO_Clave1 PRIMARY KEY (Codigo))"));
    }

    // A keyed table of `propietario` on the company database, open.
    TKRMTable *Tabla(QObject *propietario, const QString &nombre, const QString &tabla = QStringLiteral("ARTICULO"))
    {
        auto *t = new TKRMTable(propietario);
        t->setObjectName(nombre);
        t->SetConnection(nucleo->Database);
        t->SetTableName(tabla);
        t->Loaded();
        t->Open();
        return t;
    }

    // One column of a statement on the company database.
    QStringList Columna(const QString &sql)
    {
        TADOQuery q(nullptr, false);
        q.SetConnection(nucleo->Database);
        q.SetSQLText(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) out << q.Fields()[0]->AsString();
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<TModuloDatos> modulo;
    QStringList respuestas;
};
