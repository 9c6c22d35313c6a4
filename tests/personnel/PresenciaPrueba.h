#pragma once
// A company with the attendance module created as the main window creates it, its parameter
// row, and quick waits for the terminal protocol.
#include "../genew/EmpresaActivaPrueba.h"

#include "CanalSeriePrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "personnel/Presmodu.h"
#include "personnel/PresmodX.h"
#include "personnel/Serial2.h"
#include "platform/db/Field.h"

class EmpresaPresencia : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Tabla("PARAPRES");
        Ejecutar(QStringLiteral("INSERT INTO PARAPRES (IdRegistro, Puerto, Velocidad, Paridad, BitsStop, BitsDatos, "
                                "CuantificacionHoras, RedondeoEntradas, TipoTerminal) "
                                "VALUES (1, 3, 9600, 'Ninguna', 1, 8, 0.25, 'Ninguno', '')"));
        delete MDPresencia;
        MDPresencia = new TMDPresencia(QCoreApplication::instance());
        MDPresencia->ModuloDatosCreate(MDPresencia);
        MDPresencia->EsperaTrasConfigurarMs = 1;
        MDPresencia->EsperaTrasTarjetaMs = 1;
        MDPresencia->EsperaTurnoLecturaMs = 2;
        MDPresencia->Serial1->EsperaLecturaMs = 5;
        dialogos.clear();
    }
    void TearDown() override
    {
        delete MDPresencia;
        EmpresaActiva::TearDown();
    }
    void Parametros(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARAPRES SET ") + asignaciones);
        TModuloDatos::RefrescarTabla(MDPresencia->Parametros);
    }
    // The device of port n, as the installation's INI file names it.
    void Dispositivo(int puerto, const QString &dispositivo)
    {
        TModuloDatos::GrabarValorArchivoINI(QString(), QStringLiteral("Configuración"),
                                            QStringLiteral("DispositivoCOM") + QString::number(puerto), dispositivo);
    }
    // A table of the company opened (created when missing) for the test to fill.
    std::unique_ptr<TKRMTable> Tabla(const char *nombre)
    {
        auto t = std::make_unique<TKRMTable>();
        t->SetTableName(QString::fromLatin1(nombre));
        EXPECT_TRUE(nucleo->AperturaTablaOK(t.get())) << nombre;
        return t;
    }
};
