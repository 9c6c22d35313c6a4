// Langarri's port: each operation's element with its named text arguments; the text or the
// document root of "<operation>Result" read.
#include "web_services/SerLANGARRI.h"

#include "web_services/PuertoSOAP.h"

#include <utility>

// Builds calls whose body is a flat element of name and value children, paired by position, and
// reduces the replies to a text or to one root element. The public operations choose names and
// values and go through Llamar, which copies the template held since construction, sends the body
// and picks out the result element. The factory at the end fills that template from the settings
// and the caller's transport. The order of this list binds GrabarEnvio's callers: their texts
// carry no names, so moving an entry shifts values into other elements.
const QStringList &WSIntegracionesLangarriSoap::ArgumentosGrabarEnvio()
{
    static const QStringList nombres{
        "wCODCliente", "wCodDepartamento", "wArticulo", "wREFALB", "wFECALB", "wTIPALB", "wOBSALB", "wNOMREM", "wCPREM",
        "wPOBREM", "wPROREM", "wPaisesREM", "wVIAREM", "wDIRREM", "wNUMREM", "wPISOREM", "wTLFREM", "wMOVILREM", "wEMAILREM",
        "wOBSREM", "wNOMDES", "wCPDES", "wPOBDES", "wPRODES", "wPaisesDES", "wVIADES", "wDIRDES", "wNUMDES", "wPISODES",
        "wTLFDES", "wMOVILDES", "wEMAILD", "wDNIDES", "wBUL", "wKIL", "wPESOVOL", "wALTO", "wANCHO", "wLARGO", "wSABADO",
        "wCONRETORNO", "wPDBIDO", "wANTICIPO", "wREEMB", "wVALMER", "wGESTDES", "wGESTREM", "wCOCLI", "wHORAINI", "wHORAFIN",
        "wHORAINITARDES", "wHORAFINTARDES", "wNoApilable", "wDAC", "wTipoMercancia", "wIgnorarErrores", "wUsuario", "wClave"};
    return nombres;
}

namespace {

class PuertoLANGARRI : public WSIntegracionesLangarriSoap
{
public:
    explicit PuertoLANGARRI(TOperacionSOAP o) : m_operacion(std::move(o)) {}

    TElementoSOAP GrabarEnvio(const QStringList &Argumentos) override
    {
        const QStringList &nombres = ArgumentosGrabarEnvio();
        // The count must match before sending, because Llamar fills a missing value with an empty
        // text: 57 texts for the 58 names would go out with a blank wClave.
        if (Argumentos.size() != nombres.size())
            throw ESOAPError(QStringLiteral("GrabarEnvio lleva %1 argumentos, no %2.").arg(nombres.size()).arg(Argumentos.size()));
        return Documento(Llamar(QStringLiteral("GrabarEnvio"), nombres, Argumentos));
    }
    QString BorrarEnvio(const QString &wAlbaran, const QString &wReferenciaAlbaran, const QString &wUsuario,
                        const QString &wClave) override
    {
        return Llamar(QStringLiteral("BorrarEnvio"), Nombres4(), {wAlbaran, wReferenciaAlbaran, wUsuario, wClave}).Texto;
    }
    TElementoSOAP EtiquetaEnvio(const QString &wAlbaran, const QString &wReferenciaAlbaran, const QString &wUsuario,
                                const QString &wClave) override
    {
        return Documento(Llamar(QStringLiteral("EtiquetaEnvio"), Nombres4(), {wAlbaran, wReferenciaAlbaran, wUsuario, wClave}));
    }

private:
    // BorrarEnvio and EtiquetaEnvio both list their values in this order, on which the pairing by
    // index depends.
    static QStringList Nombres4() { return {"wAlbaran", "wReferenciaAlbaran", "wUsuario", "wClave"}; }
    static TElementoSOAP Documento(const TElementoSOAP &Resultado)
    {
        // Children after the first are ignored; a result holding just text has none and gives a
        // blank element, not an error.
        return Resultado.Hijos.isEmpty() ? TElementoSOAP() : Resultado.Hijos.first();
    }
    // The result element of the operation's reply.
    TElementoSOAP Llamar(const QString &Nombre, const QStringList &Nombres, const QStringList &Valores)
    {
        // The name is set on a copy, so the template stays the same from call to call.
        TOperacionSOAP o = m_operacion;
        o.Operacion = Nombre;
        TElementoSOAP cuerpo(Nombre);
        for (int i = 0; i < Nombres.size(); ++i) cuerpo.Agregar(Nombres[i], Valores.value(i));
        const TElementoSOAP respuesta = LlamarSOAP(o, cuerpo, Nombre + QStringLiteral("Response"));
        const TElementoSOAP *resultado = respuesta.Hijo(Nombre + QStringLiteral("Result"));
        // A missing result element does not raise, so callers cannot tell it from an empty result.
        return resultado ? *resultado : TElementoSOAP();
    }

    TOperacionSOAP m_operacion;
};

} // namespace

std::unique_ptr<WSIntegracionesLangarriSoap> GetWSIntegracionesLangarriSoap(bool UseWSDL, const QString &Addr,
                                                                            const TOperacionSOAP *Transporte)
{
    const QString espacio = servicios_web::AjusteServicio(QStringLiteral("LANGARRI.EspacioNombres"));
    // The placeholder lets one template serve all the operations: for BorrarEnvio the action
    // becomes the namespace followed by "BorrarEnvio".
    return std::make_unique<PuertoLANGARRI>(servicios_web::Operacion(
        QStringLiteral("GetWSIntegracionesLangarriSoap"), UseWSDL, Addr,
        servicios_web::AjusteServicio(QStringLiteral("LANGARRI.Direccion")), Transporte, espacio,
        espacio + QStringLiteral("%operationName%")));
}
