/*
 * Runs an invoicing company against a local VRX peer: SetUp points the company's settings at the
 * peer, a test sets the peer's answer, and Enviar sends an invoice through the peer's own service
 * object. What happened is then read from the returned message, the requests the peer received,
 * the caught reports and the database. TearDown puts the replaced global settings back.
 */
#pragma once
// An invoicing company that reports to the VRX peer on 127.0.0.1: the settings that send to
// it, the separator "|", a data folder of its own, the reports caught instead of shown and
// the silent process mode.
#include "ClienteVRXPrueba.h"
#include "PuntoVRXPrueba.h"

#include <gtest/gtest.h>

#include <memory>

class EnvioVRX : public ClienteVRX
{
protected:
    void SetUp() override
    {
        ClienteVRX::SetUp();
        // The return inside the base SetUp leaves only that function, so the skip or failure is
        // tested again here.
        if (IsSkipped() || HasFatalFailure()) return;
        OrganismoTributario(QStringLiteral("VRX"));
        // The peer comes before the settings because both its certificate thumbprint and its memo
        // section are read from it.
        punto = std::make_unique<PuntoVRX>();
        Huella(punto->hacienda.huellaSha1);
        Memo(QStringLiteral("CfgOrganismoTributario"), punto->Seccion(QStringLiteral("LOGVRX=SI\r\n[TBAI]\r\nModo=Real\r\n")));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET CaracterSeparadorASCII = '|'"));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
        temporal = CarpetaTemporal;
        CarpetaTemporal = datos.path() + u'/';
        // The handler captures this fixture, so TearDown must clear it before the object goes
        // away.
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { informes << titulo + u'|' + texto; };
        silencio = nucleo->GradoSilencioProceso;
        nucleo->SetGradoSilencioProceso(QStringLiteral("Silenciosa"));
    }

    void TearDown() override
    {
        punto.reset();
        if (nucleo) nucleo->SetGradoSilencioProceso(silencio);
        TModuloDatos::VisorDetalle() = nullptr;
        CarpetaTemporal = temporal;
        ClienteVRX::TearDown();
    }

    void Huella(const QString &huella)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET HuellaDigitalCertifSII = %1").arg(Entrecomillar(huella)));
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    void Responder(const QByteArray &cuerpo) { punto->Responder(cuerpo); }
    void Responder(PuntoVRX::Manejador f) { punto->Responder(std::move(f)); }

    QString Enviar(int numero, const QString &accion = QStringLiteral("Enviar"), const QString &opciones = QString())
    {
        // Seeded so that a send that leaves the message untouched returns "anterior", distinct
        // from one that empties it.
        QString mensaje = QStringLiteral("anterior");
        punto->servicio.EnviarFacturaVRX(numero, accion, mensaje, opciones);
        return mensaje;
    }

    QString Valor(const QString &sql) { return TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QString()).trimmed(); }
    // Empty or non-numeric text counts as 0.
    int Contar(const QString &sql) { return Valor(sql).toInt(); }
    QList<PeticionHttpRecibida> Peticiones() const { return punto->Peticiones(); }

    std::unique_ptr<PuntoVRX> punto;
    QStringList informes;
    QString temporal, silencio;
};
