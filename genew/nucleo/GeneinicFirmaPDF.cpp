// Signing a PDF with the company's signing certificate.
//
// The certificate is the one every signer of the program uses: the thumbprint of the signing
// certificate (TModuloDatos::GetHuellaDigitalCertificadoFirmaElectronica) in the user's
// certificate store. Two keys of the user's section ("Configuración " + the operating-system
// user name) of the INI file in use name a PKCS#12 file that takes its place when set:
//   ArchivoCertificadoFirmaElectronica   path of the PKCS#12 file (key and certificate)
//   ClaveCertificadoFirmaElectronica     its password, stored encrypted (CifrarSecreto)
// With a thumbprint, that file's certificate must be the thumbprint's.
#include "genew/nucleo/Geneinic.h"

#include "platform/comlib/CifradoSecretos.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcVIVOVIRaruvuz.h"
#include "platform/rtl/StrConvert.h"

#include <stdexcept>

namespace {

// X1, Y1, X2 and Y2 of the visible signature from the general parameters' text of up to four
// ","-separated integers: an empty element takes its default, one that is not a number
// counts 0.
void PosicionFirma(const QString &posicion, int (&p)[4])
{
    static constexpr int kPorDefecto[4] = {20, 0, 100, 100};
    for (int i = 0; i < 4; ++i) {
        const QString elemento = ObtenerElemento(i, posicion, QStringLiteral(",")).trimmed();
        p[i] = elemento.isEmpty() ? kPorDefecto[i] : StrToIntDef(elemento, 0);
    }
}

} // namespace

bool TfGENEINIC::FirmarPDF(const QString &PathPDFOrigen, const QString &PathPDFDestino)
{
    bool exito = false;
    QString error;
    try {
        if (!ModuloDatos) throw std::runtime_error("El módulo de datos no está activo.");
        int p[4];
        PosicionFirma(ModuloDatos->ValorParamGenerales(QStringLiteral("PosicionCertificadoFirma")), p);
        TbcVIVOVIRaruvuz firmador;
        const QString huella = ModuloDatos->GetHuellaDigitalCertificadoFirmaElectronica();
        const QString seccion = QStringLiteral("Configuración ") + GetNombreUsuarioWindows();
        firmador.AsignarCertificado(
            TModuloDatos::LeerValorArchivoINI(QString(), seccion, QStringLiteral("ArchivoCertificadoFirmaElectronica"), QString()),
            DescifrarSecreto(TModuloDatos::LeerValorArchivoINI(QString(), seccion,
                                                              QStringLiteral("ClaveCertificadoFirmaElectronica"), QString())));
        exito = firmador.FirmarPDF(PathPDFOrigen, PathPDFDestino, huella, true, p[0], p[1], p[2], p[3], error);
    } catch (const std::exception &e) {
        exito = false;
        error = QStringLiteral("Error: ") + TextoExcepcion(e);
    } catch (...) {
        exito = false;
        error = QStringLiteral("Error: excepción desconocida");
    }
    if (!error.isEmpty())
        MensajeSegunSilencio(QStringLiteral("Se ha producido un error al firmar el archivo PDF. Motivo: ") + error);
    return exito;
}
