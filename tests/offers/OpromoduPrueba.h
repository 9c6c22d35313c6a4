#pragma once
// The supplier-offer data module created on an active company, as the company's activation
// makes it, with its document tables and the series table in the company database.
#include "../genew/EmpresaActivaPrueba.h"

#include "platform/db/Field.h"
#include "offers/Opromodu.h"

class ModuloOfertasProveedor : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"SOLICTD", "LSOLICTD", "OFERTAP", "LOFERTAP", "SERIE"})
            ASSERT_TRUE(nucleo->CreacionTablaSQLOk(QString::fromLatin1(tabla), QStringLiteral("Database"), QString()))
                << tabla;
        CrearModulo();
    }

    void CrearModulo()
    {
        auto *modulo = new TMDOfProveedor(QCoreApplication::instance());
        modulo->ModuloDatosCreate(modulo);
        MDOfProveedor = modulo;
    }

    TMDOfProveedor &Modulo() { return *MDOfProveedor; }

    // The single value of a statement on the company database.
    QString Valor(const QString &sql)
    {
        const QStringList filas = Filas(nucleo->Database, sql);
        return filas.isEmpty() ? QString() : filas.first();
    }
};
