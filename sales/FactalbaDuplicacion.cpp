// TfFACTALBA: the note on screen copied into a new note ("Duplicar el albarán actual en otro
// nuevo"), or into one with every quantity and amount negated ("Crear un nuevo albarán a partir
// del actual con los importes en negativo").
//
// Invariants: the copy, the statements that make it a fresh note (its date and time, no stock
// movement, invoice or order link on its lines) and the post of its lines again, which makes
// their new stock movements, are one unit of work: a line that cannot be posted again undoes
// the whole copy. A typed series reaches SQL only as an integer. The note copied never changes.
#include "sales/Factalba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "sales/BanderaVenta.h"
#include "sales/Factmodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

namespace {

QString SentenciaAlbaran(const QString &Sentencia)
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
}

} // namespace

void TfFACTALBA::CrearBotonesDuplicacion()
{
    auto boton = [this](const char *nombre, int x, const char *texto, const char *ayuda) {
        auto *b = new TSpeedButton(PanelHerramientas);
        b->setObjectName(QString::fromLatin1(nombre));
        b->SetBounds(x, 3, 46, 27);
        b->SetCaption(QString::fromUtf8(texto));
        b->SetHint(QString::fromUtf8(ayuda));
        b->OnClick = [this](QObject *Sender) { pbDuplicarClick(Sender); };
        return b;
    };
    pbDuplicar = boton("pbDuplicar", 340, "Dup", "Duplicar el albarán actual en otro nuevo");
    pbDuplicar2_AlbaranNegativo = boton("pbDuplicar2_AlbaranNegativo", 388, "Neg",
                                        "Crear un nuevo albarán a partir del actual con los importes en negativo");
}

void TfFACTALBA::pbDuplicarClick(QObject *Sender)
{
    if (!ModuloDatos || !MDFacturacion) throw ENoDisponible(QStringLiteral("TModuloDatos.DuplicarCabecerasLineasX"));
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    if (EnEdicion(Table1) || EnEdicion(Table2) || NumeroAlbaran() == 0) return;
    if (Table1->Filtered()) {
        MensajeSegunSilencio(QStringLiteral("¡Para realizar esta acción la tabla no puede estar filtrada!"));
        return;
    }
    const bool negativo = Sender == pbDuplicar2_AlbaranNegativo;

    QString fechaHora = FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Now());
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Fecha y Hora del nuevo albarán: "), fechaHora);
    fechaHora = fechaHora.trimmed();
    if (fechaHora.isEmpty()) return;
    const int blanco = fechaHora.indexOf(u' ');
    const QString textoFecha = blanco < 0 ? fechaHora : fechaHora.left(blanco);
    const QString textoHora = blanco < 0 ? QString() : fechaHora.mid(blanco + 1).trimmed();
    if (!ValidarFecha(textoFecha, QStringLiteral("Fecha"))) return;
    if (!ValidarHora(textoHora, QStringLiteral("Hora"))) return;
    const TDateTime fecha = StrToDate(textoFecha);
    const TDateTime hora = StrToTime(textoHora);

    int numero = -1;
    int formaPago = 0;
    QString modalidadIVA;
    if (ParametroFacturacion("Series") == QLatin1String("SI")) {
        QString serieTexto = QString::number(ModuloDatos->GetSerie(NumeroAlbaran(), QString()));
        PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie del nuevo albarán:"), serieTexto);
        serieTexto = serieTexto.trimmed();
        if (serieTexto.isEmpty()) return;
        int serie = 0;
        QStringList fila;
        // The series reaches SQL only as the integer it was read to be.
        if (TryStrToInt(serieTexto, serie)) {
            numero = MDFacturacion->NuevoNumeroAlbaran(serie);
            const almacen::Respuesta r = almacen::Ejecutar(
                QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(serie));
            if (!almacen::EsFallo(r)) fila = r.PrimeraFila().split(u'|');
        }
        if (fila.value(0).trimmed().isEmpty() || numero == -1) {
            MensajeSegunSilencio(QStringLiteral("¡No existe la Serie!"));
            return;
        }
        formaPago = ConvertirTextoEnEntero(fila.value(1).trimmed());
        modalidadIVA = fila.value(2).trimmed();
    }

    const int origen = NumeroAlbaran();
    if (TransaccionEnCurso || ErrorEnTransaccion || !fGENEINIC->IniciarTransaccion()) {
        MensajeSegunSilencio(TransaccionNoCompletada);
        return;
    }
    int copia = 0;
    bool completa = false;
    try {
        // The source's lines are read through a table of their own, ranged on the source: the
        // copy's lines, written while they are read, never come into what is being copied.
        TKRMTable lineas(this);
        lineas.SetDatabaseName(Table2->DatabaseName());
        lineas.SetTableName(Table2->TableName());
        lineas.Open();
        lineas.SetRange({TVarRec(origen)}, {TVarRec(origen)});
        const QString resultado =
            ModuloDatos->DuplicarCabecerasLineasX(Table1, {&lineas}, numero != -1 ? QString::number(numero) : QString());
        if (resultado.contains(QLatin1String("Error")))
            MensajeSegunSilencio(QStringLiteral("¡No se ha podido duplicar el registro! Motivo: ") + resultado);
        if (resultado.isEmpty() && !ErrorEnTransaccion) {
            copia = NumeroAlbaran();
            completa = CompletarCopiaAlbaran(copia, fecha, hora, numero, formaPago, modalidadIVA, negativo);
        }
    } catch (...) {
        EsDuplicacionAlbaran = false;
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        TModuloDatos::RefrescarTabla(Table1);
        TModuloDatos::RefrescarTabla(Table2);
        Table1->FindKey({Variant(origen)});
        throw;
    }
    if (completa && !ErrorEnTransaccion) {
        fGENEINIC->FinalizarTransaccion();
        TransaccionEnCurso = false;
    } else {
        fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        copia = 0;
    }
    TModuloDatos::RefrescarTabla(Table1);
    TModuloDatos::RefrescarTabla(Table2);
    Table1->FindKey({Variant(copia != 0 ? copia : origen)});
}

bool TfFACTALBA::CompletarCopiaAlbaran(int Copia, TDateTime Fecha, TDateTime Hora, int Numero, int FormaPago,
                                       const QString &ModalidadIVA, bool Negativo)
{
    const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
    const QString aviso = SentenciaAlbaran(QStringLiteral("SELECT TextoAviso FROM CLIENTE WHERE Codigo = ") + QString::number(cliente));
    if (!genemodu::EsTextoError(aviso) && !aviso.trimmed().isEmpty())
        ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Albarán:"), aviso);

    if (Numero == -1) Numero = Copia;
    if (FormaPago == 0) FormaPago = EnteroCampo(Table1, QStringLiteral("CodigoFPago"));
    double ivaPortes = Table1->FieldByName(QStringLiteral("PorcentajeIVAPortes"))->AsFloat();
    double rgoPortes = Table1->FieldByName(QStringLiteral("PorcentajeRgoPortes"))->AsFloat();
    if (!ModalidadIVA.isEmpty() && ModalidadIVA != QLatin1String("S/Cuenta")) {
        if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.PorcentajeIVAPortes"));
        ivaPortes = MDAlmacen->PorcentajeIVAPortes(cliente, ModalidadIVA);
        rgoPortes = MDAlmacen->PorcentajeRgoPortes(cliente, ModalidadIVA);
    }
    const QString donde = QStringLiteral(" WHERE NumeroAlbaran = ") + QString::number(Copia);
    QStringList sentencias{
        QStringLiteral("UPDATE ALBARAN SET Fecha = ") + ConvertirVariantEnTexto(Variant::fromDateTime(Fecha), QString())
        + QStringLiteral(", Hora = ") + ConvertirVariantEnTexto(Variant::fromDateTime(Hora), QString())
        + QStringLiteral(", CodigoFPago = ") + QString::number(FormaPago) + QStringLiteral(", PorcentajeIVAPortes = ")
        + almacen::LiteralNumero(ivaPortes) + QStringLiteral(", PorcentajeRgoPortes = ") + almacen::LiteralNumero(rgoPortes) + donde};
    if (Negativo)
        sentencias << QStringLiteral("UPDATE ALBARAN SET ImportePortes = -ImportePortes, ImporteEmbalaje = -ImporteEmbalaje, "
                                     "ImporteAnticipo = -ImporteAnticipo, Seguros = -Seguros, Fletes = -Fletes")
                          + donde;
    sentencias << QStringLiteral("UPDATE LALBARAN SET NumeroMovimiento = 0, NumeroMovimientoEntrada = 0, NumeroFactura = 0, "
                                 "NumeroFacturaProvisional = 0, UltimoEnvioAceptado = 0, NumeroRegistro = 0, LineaRegistro = 0")
                      + donde;
    if (Negativo)
        sentencias << QStringLiteral("UPDATE LALBARAN SET Cantidad = -Cantidad, Cantidad2 = -Cantidad2, Importe = -Importe") + donde;
    for (const QString &s : sentencias) {
        const QString r = SentenciaAlbaran(s);
        if (genemodu::EsTextoError(r)) {
            MensajeSegunSilencio(QStringLiteral("¡No se ha podido duplicar el registro! Motivo: ") + r);
            return false;
        }
    }

    // The copy's lines posted again as new: the line rules make their stock movements. The
    // eco-fee lines (from 9000) are copied as they are.
    ventas::Bandera duplicando(EsDuplicacionAlbaran);
    TModuloDatos::RefrescarTabla(Table1);
    Table1->FindKey({Variant(Copia)});
    TModuloDatos::RefrescarTabla(Table2);
    // The lines to post are read first: each post refreshes the line table, which may move it.
    QList<int> lineas;
    const almacen::Respuesta r = almacen::Ejecutar(QStringLiteral("SELECT Linea FROM LALBARAN") + donde
                                                   + QStringLiteral(" AND Linea <= 8999 ORDER BY Linea"));
    if (almacen::EsFallo(r)) {
        MensajeSegunSilencio(QStringLiteral("¡No se ha podido duplicar el registro! Motivo: ") + r.texto);
        return false;
    }
    for (const QString &fila : r.texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lineas << ConvertirTextoEnEntero(fila.section(u'|', 0, 0).trimmed());
    bool correcto = true;
    for (int linea : lineas) {
        if (!Table2->FindKey({Variant(Copia), Variant(linea)})) {
            correcto = false;
            break;
        }
        Table2->Edit();
        GrabarDatos(Table2);
        if (EnEdicion(Table2) || ErrorEnTransaccion) {
            // The line rules have said why the line was refused.
            if (EnEdicion(Table2)) Table2->Cancel();
            correcto = false;
            break;
        }
    }
    Table2->First();
    return correcto;
}
