#pragma once
// An active company with the accounting data module created on its current parameters, as the
// main window creates it.
#include "../genew/EmpresaActivaPrueba.h"

#include "accounting/Contmodu.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"

#include <QCoreApplication>

class Contabilidad : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        decimalesAnteriores = DecimalesMonedaBase;
        EmpresaActiva::SetUp();
    }
    void TearDown() override
    {
        delete MDContabilidad;
        DecimalesMonedaBase = decimalesAnteriores;
        EmpresaActiva::TearDown();
    }

    // Recreates APUNTE so that the server refuses an item that breaks the check (a condition on
    // its columns): a write that fails half-way.
    void ApunteConRestriccion(const QString &condicion)
    {
        Ejecutar(QStringLiteral("DROP TABLE APUNTE"));
        Ejecutar(QStringLiteral(
                     "CREATE TABLE APUNTE (Ejercicio SMALLINT NOT NULL, NumeroAsiento INT NOT NULL, NumeroApunte INT NOT NULL, "
                     "Fecha DATETIME NULL, NumeroDiario SMALLINT NULL DEFAULT 0, Tipo VARCHAR(20) NULL, CodigoCuenta VARCHAR(10) NULL, "
                     "CodigoConcepto SMALLINT NULL DEFAULT 0, Descripcion VARCHAR(30) NULL, CodigoContrapartida VARCHAR(10) NULL, "
                     "ImporteDebe FLOAT NULL DEFAULT 0, ImporteHaber FLOAT NULL DEFAULT 0, ImporteOrigen FLOAT NULL DEFAULT 0, "
                     "Observaciones VARCHAR(30) NULL, NumeroDocumento VARCHAR(25) NULL, Destino VARCHAR(50) NULL, "
                     "Destino2 VARCHAR(50) NULL, Marca SMALLINT NULL, CONSTRAINT CK_APUNTE_PRUEBA CHECK (%1), "
                     "CONSTRAINT APUNTE_Clave1 PRIMARY KEY (Ejercicio, NumeroAsiento, NumeroApunte))")
                     .arg(condicion));
    }

    // A base currency of two decimals, as a company's usually is.
    void MonedaConDosDecimales() { DecimalesMonedaBase = 2; }

    TMDContabilidad &Crear()
    {
        delete MDContabilidad;
        MDContabilidad = new TMDContabilidad(QCoreApplication::instance());
        MDContabilidad->ModuloDatosCreate(MDContabilidad);
        return *MDContabilidad;
    }

    // Creates the company's tables from the definitions where they are missing.
    void CrearTablas(const QStringList &tablas)
    {
        for (const QString &t : tablas) {
            TKRMTable tabla;
            tabla.SetTableName(t);
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t.toStdString();
        }
    }

    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    // PARACONT with the given values ("Campo = valor, …" after the key; "1" for none) and the
    // module created anew on them, as a company activation does.
    void Parametros(const QString &asignaciones)
    {
        CrearTablas({QStringLiteral("PARACONT")});
        Ejecutar(QStringLiteral("DELETE FROM PARACONT"));
        Ejecutar(QStringLiteral("INSERT INTO PARACONT (IdRegistro) VALUES (1)"));
        if (asignaciones != QLatin1String("1")) Ejecutar(QStringLiteral("UPDATE PARACONT SET ") + asignaciones);
        Crear();
        dialogos.clear();
    }

private:
    int decimalesAnteriores = 0;
};
