// TfFACTALBA: the note on screen invoiced at once ("Actualizar e Imprimir el albarán actual como
// Factura"), then mailed to a customer who asks for it or shown in the invoice listing.
#include "sales/Factalba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "sales/FACTFAC3.h"
#include "sales/Factlfac.h"
#include "sales/Factmodu.h"

#include <memory>

namespace {

const QString kSerieRectificativas = QStringLiteral("Facturas Rectificativas");
const QString kIVAIncluido = QStringLiteral("IVA Incluido");

// The first value of the first row a statement gives, empty when none or on failure.
QString PrimerValor(const QString &sql)
{
    bool fallida = false;
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (fallida) return QString();
    return filas.section(QStringLiteral("\r\n"), 0, 0).section(u'|', 0, 0).trimmed();
}

} // namespace

void TfFACTALBA::pbImprimir3_FacturarClick(QObject *)
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CheckHayTransaccionActivaNOK"));
    if (!ModuloDatos || !MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion"));
    if (!fGENEINIC->CheckHayTransaccionActivaNOK()) return;
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Facturación de Albaranes"))) return;
    if (EnEdicion(Table1) || EnEdicion(Table2)) {
        MensajeSegunSilencio(QStringLiteral("¡Debe grabar o cancelar la edición antes de realizar este proceso!"));
        return;
    }
    const int albaran = NumeroAlbaran();
    if (albaran <= 0) return;

    int factura = 0;
    const QString lineasFacturadas = PrimerValor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = ") + QString::number(albaran)
                                                 + QStringLiteral(" AND (NumeroFactura <> 0 OR NumeroFacturaProvisional <> 0)"));
    if (MDFacturacion->EsAlbaranFacturado(albaran, 0) || lineasFacturadas.toInt() > 0) {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("Este albarán ya ha sido facturado. ¿Desea imprimir la factura asociada a la primera línea?"),
                                  QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return;
        // The invoice of the first line that has a real one; a note invoiced only provisionally
        // is not invoiced a second time.
        factura = PrimerValor(QStringLiteral("SELECT NumeroFactura FROM LALBARAN WHERE NumeroAlbaran = ") + QString::number(albaran)
                              + QStringLiteral(" AND NumeroFactura <> 0 ORDER BY Linea"))
                      .toInt();
        if (factura == 0) {
            MensajeSegunSilencio(QStringLiteral("¡El albarán ya ha sido facturado!"));
            return;
        }
    } else {
        QString respuesta;
        ConfirmacionSegunSilencio(QStringLiteral("¿Está seguro de actualizar el Albarán como una Factura ahora?"), QStringLiteral("NO"), respuesta);
        if (respuesta != QLatin1String("SI")) return;
        InicializarParametrosFacturacion();

        int serie = -1;
        if (Table1->FieldByName(QStringLiteral("NumeroFacturaRectificada"))->AsString().trimmed().isEmpty()) {
            serie = MDFacturacion->SerieFacturacionAutomatica(albaran);
        } else {
            if (PrimerValor(QStringLiteral("SELECT Codigo FROM SERIE WHERE Funcion = 'Facturas Rectificativas' ORDER BY Codigo")).isEmpty()) {
                MensajeSegunSilencio(QStringLiteral("¡Debe existir al menos una serie con la Función de Facturas Rectificativas!"));
                return;
            }
            if (!fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
            const Variant elegida = fGENEINIC->BuscarRegistroConFiltro(
                QStringLiteral("SERIE"), 0, QStringLiteral("(Funcion = 'Facturas Rectificativas')"),
                QStringLiteral("Simplificada,Titulo=Seleccione la serie de facturas rectificativas"));
            if (elegida.isNullOrEmpty()) return;
            bool ok = false;
            serie = (elegida.isArray() ? elegida[0] : elegida).toString().trimmed().toInt(&ok);
            if (!ok) return;
        }

        CodigoSerieFacturacion = serie;
        FuncionSerieFacturacion = ModuloDatos->GetFuncionSerie(serie);
        ModalidadIVASerieFacturacion = MDFacturacion->CalculaModalidadIVASerie(albaran);

        const QString modoSerie = PrimerValor(QStringLiteral("SELECT ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(serie));
        if (ModalidadIVASerieFacturacion == kIVAIncluido && modoSerie != kIVAIncluido) {
            MensajeSegunSilencio(QStringLiteral("¡No puede facturar un albarán \"IVA Incluido\" en una serie que no lo es!"));
            return;
        }
        if (ModalidadIVASerieFacturacion != kIVAIncluido && modoSerie == kIVAIncluido) {
            MensajeSegunSilencio(QStringLiteral("¡No puede facturar un albarán \"IVA NO Incluido\" en una serie que sí lo es!"));
            return;
        }
        if (FuncionSerieFacturacion != QLatin1String("Facturas Clave R.Especial 15")
            && int(Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime()) > int(Date())) {
            MensajeSegunSilencio(QStringLiteral("¡No puede facturar un albarán con fecha posterior a la actual!"));
            return;
        }

        CursorEspera espera;
        auto motor = std::make_unique<TfFACTFAC3>(this);
        fFACTFAC3 = motor.get();
        // The module clears the global reference when it ends.
        motor->ModuloDatosCreate(motor.get());
        QString mensaje;
        factura = motor->FacturacionAutomatica(albaran, mensaje);
        motor.reset();
        if (factura == 0) return;
        TModuloDatos::RefrescarTabla(Table2);
    }

    if (factura < 1) return;
    const int cliente = Table1->FieldByName(QStringLiteral("CodigoCliente"))->AsInteger();
    if (!MDFacturacion->GetValorInstruccionCliente(cliente, QStringLiteral("EMailEnvioFactura")).trimmed().isEmpty()) {
        // The sending marks the invoice as sent only when it went out.
        if (MDFacturacion->EnviarFacturaPorEMailYMarcar(factura, QString()))
            fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
    } else {
        InicializarSeleccionListadoFacturas();
        ListadoFacturasDesdeFactura = factura;
        ListadoFacturasHastaFactura = factura;
        ListadoFacturasDesdeCliente = 0;
        ListadoFacturasHastaCliente = 999999999;
        ListadoFacturasDesdeFecha = EncodeDate(1990, 1, 1);
        ListadoFacturasHastaFecha = EncodeDate(9940, 12, 31);
        TfFACTLFAC::AbrirListado();
    }
    TModuloDatos::RefrescarTabla(Table1);
}
