#pragma once
// An active company with the EDI data module created as the main window creates it (with the
// purchasing and warehouse modules it calls), the platform's documents folder in the test's
// folder and the company's tax identifier in the general parameters.
#include "../genew/EmpresaActivaPrueba.h"

#include "edi/ODETMODU.h"
#include "edi/ODETMODX.h"
#include "platform/db/Field.h"
#include "genew/dialogos/Genemens.h"
#include "platform/comlib/CertificadosUsuario.h"
#include "platform/comlib/CifradoSecretos.h"
#include "purchasing/CCommodu.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>
#include <QDir>

class ModuloOdette : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ArchivoClaveSecretos = dir.filePath(QStringLiteral("secretos.key"));
        CrearTablas(QStringList{QStringLiteral("PARAODET"), QStringLiteral("PARAGENE"), QStringLiteral("PROVEEDR"),
                     QStringLiteral("DIRRECEP"), QStringLiteral("TRANSPRT"), QStringLiteral("BLOBTAB"),
                     QStringLiteral("MONEDA"), QStringLiteral("FPAGO"), QStringLiteral("ARTICULO"),
                     QStringLiteral("PROVARTI")} + TablasMas());
        if (HasFatalFailure()) return;
        DatosMas();
        GuardarDatos();
        carpeta = dir.filePath(QStringLiteral("teska"));
        QDir().mkpath(carpeta);
        Ejecutar(QStringLiteral("DELETE FROM PARAODET"));
        Ejecutar(QStringLiteral("INSERT INTO PARAODET (IdRegistro, CarpetaDocumentosTESKANET) VALUES (1, '%1')").arg(carpeta));
        if (Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM PARAGENE")).value(0) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CIF = 'A00000001', RazonSocial = 'Talleres Vuvuri, S.L.', "
                                "Direccion = 'Calle Mayor 1', CodigoPostal = '20600', Provincia = 'Gipuzkoa', "
                                "Poblacion = 'Eibar', PersonaContacto = 'Ane'"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales, QStringLiteral("Apertura/Cierre"));
        delete MDAlmacen;
        MDAlmacen = new TMDAlmacen(QCoreApplication::instance());
        MDAlmacen->ModuloDatosCreate(MDAlmacen);
        delete MDCompras;
        MDCompras = new TMDCompras(QCoreApplication::instance());
        MDCompras->ModuloDatosCreate(MDCompras);
        auto *odette = new TMDOdette(QCoreApplication::instance());
        odette->ModuloDatosCreate(odette);
        MDOdette = odette;
        dialogos.clear();
    }

    void TearDown() override
    {
        delete MDOdette;
        delete MDOdetteExt;
        delete MDCompras;
        delete MDAlmacen;
        ArchivoClaveSecretos.clear();
        AlmacenCertificadosUsuario() = nullptr;
        EmpresaActiva::TearDown();
    }

    // The tables a derived fixture's cases need besides these, and what it makes in them
    // that every case finds the same (made only where missing): made before any row of the
    // case is written, and kept with them for the suite's later cases.
    virtual QStringList TablasMas() const { return {}; }
    virtual void DatosMas() {}

    // Creates the company's tables from the definitions where they are missing.
    void CrearTablas(const QStringList &tablas)
    {
        for (const QString &t : tablas) {
            TKRMTable tabla;
            tabla.SetTableName(t);
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t.toStdString();
        }
    }

    // The confirmations answered with this answer ("SI" or "NO"); other dialogs are cancelled.
    void Responder(const QString &respuesta)
    {
        responder = [respuesta](TfGENEMENS &) {
            if (MensajeTipo == QLatin1String("C"))
                return int(respuesta == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
    }

    QStringList ArchivosCarpeta() const { return QDir(carpeta).entryList(QDir::Files, QDir::Name); }

    QString carpeta;
};
