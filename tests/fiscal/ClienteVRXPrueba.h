#pragma once
// An active company whose invoices the VRX service client reads: the settings memos, the
// tables it writes (DOCUTRON, FACTURA2, BLOBTAB) and a data folder of its own for the step logs.
#include "DocumentoTicketBAIPrueba.h"

#include "fiscal/VRXMODU.h"
#include "genew/modulo/GeneinicValores.h"

#include <QTemporaryDir>

class ClienteVRX : public DocumentoTicketBAI
{
protected:
    void SetUp() override
    {
        DocumentoTicketBAI::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(datos.isValid());
        carpetaDatos = CarpetaDatos;
        CarpetaDatos = datos.path() + u'/';
    }

    QStringList TablasAdicionales() const override
    {
        return DocumentoTicketBAI::TablasAdicionales() << QStringLiteral("DOCUTRON") << QStringLiteral("FACTURA2");
    }

    void TearDown() override
    {
        CarpetaDatos = carpetaDatos;
        DocumentoTicketBAI::TearDown();
    }

    void Memo(const QString &columna, const QString &memo)
    {
        Ejecutar(QStringLiteral("UPDATE PARAFACT SET %1 = %2").arg(columna, Entrecomillar(memo)));
        TModuloDatos::RefrescarTabla(MDFacturacion->Parametros);
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    static QByteArray Cabecera(const TPeticionHTTP &p, const QByteArray &nombre)
    {
        for (const auto &c : p.Cabeceras)
            if (c.first == nombre) return c.second;
        return "(falta)";
    }

    QTemporaryDir datos;
    QString carpetaDatos;
    TMDVRX vrx;
};
