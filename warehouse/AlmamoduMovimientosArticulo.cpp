// TMDAlmacen: the small services the ledger writes and the entry forms use for the article
// itself: offering to create a missing article, the article-warehouse row, and the article's
// record lock.
#include "warehouse/Almamodu.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "warehouse/AlmamoduSQL.h"

using namespace almacen;

// Three independent operations report their outcome as a bool, and each reaches the data by its
// own route. Creating an article goes through ModuloDatos after a confirmation and a permission
// check, creating the warehouse row sends SQL through Ejecutar, and locking works on the shared
// Articulo table, leaving it positioned and in edit state for the caller.
bool TMDAlmacen::AltaArticulo(const QString &CodigoArticulo)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("No existe el Artículo. ¿Desea crearlo ahora?"), QStringLiteral("NO"),
                              respuesta);
    // Only the exact answer SI goes on; any other text ends here, before the permission is looked
    // up.
    if (respuesta != QLatin1String("SI")) return false;
    // A null ModuloDatos counts as lacking permission, and the short circuit keeps it from being
    // dereferenced.
    if (!ModuloDatos
        || ModuloDatos->TipoAccesoPrograma(CodigoUsuarioActual, QStringLiteral("Maestro de Artículos"))
            != QLatin1String("Total")) {
        MensajeSegunSilencio(QStringLiteral("¡Ud. no tiene autorización para dar de alta artículos!"));
        return false;
    }
    const QString campos = QStringLiteral("Descripcion;TipoIVA;StockMinimo;StockMaximo;PuntoPedido");
    // Values pair with campos by position: an empty Descripcion, TipoIVA 1 and zero for the three
    // stock limits.
    QString defectos = QStringLiteral(";1;0;0;0");
    const Variant fila = ModuloDatos->MirarRegistroSinTabla(QStringLiteral("ARTICULO"), CodigoArticulo, campos);
    // An array means a row was found for this code, so its values replace the defaults, in the
    // order of campos.
    if (fila.isArray()) {
        QStringList valores;
        for (int i = 0; i < fila.count(); ++i) valores << ConvertirVariantEnCadena(fila[i]);
        defectos = valores.join(u';');
    }
    return ModuloDatos->MantenerRegistroSinTabla(QStringLiteral("ARTICULO"), CodigoArticulo, campos, defectos,
                                                 QStringLiteral("Insertar"), QString());
}

bool TMDAlmacen::AltaArticuloAlmacen(const QString &CodigoArticulo, const QString &CodigoAlmacen)
{
    try {
        const QString lectura = QStringLiteral("SELECT StockMinimo, StockMaximo, PuntoPedido FROM ARTICULO WHERE Codigo = ")
            + Literal(CodigoArticulo);
        Respuesta fila = Ejecutar(lectura, QStringLiteral("Silenciosa"));
        // A failed read and an empty one are handled alike: the article is inserted with a
        // generated description, then read again so that the limits come from the stored row.
        if (EsFallo(fila) || fila.texto.trimmed().isEmpty()) {
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES (") + Literal(CodigoArticulo)
                     + u',' + Literal(QStringLiteral("Descripción auto ") + CodigoArticulo) + u')');
            fila = Ejecutar(lectura, QStringLiteral("Silenciosa"));
        }
        const QString primera = fila.PrimeraFila();
        // Picks one column of the row by position: from "5|20|8", limite(0) takes 5, limite(1)
        // takes 20 and limite(2) takes 8.
        const auto limite = [&](int i) { return LiteralNumero(ConvertirTextoEnReal(primera.section(u'|', i, i), QString())); };
        Ejecutar(QStringLiteral("INSERT INTO ALMACEN (CodigoArticulo, CodigoAlmacen, StockMinimo, StockMaximo, PuntoPedido) "
                                "VALUES (")
                 + Literal(CodigoArticulo) + u',' + Literal(CodigoAlmacen) + u',' + limite(0) + u',' + limite(1) + u','
                 + limite(2) + u')');
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TMDAlmacen::HaBloqueadoArticulo(const QString &CodigoArticulo)
{
    // With no article there is nothing to lock, so this succeeds without opening the table.
    if (CodigoArticulo.isEmpty()) return true;
    if (!Articulo->Active() && !AbrirEIniciarTabla(Articulo)) return false;
    // FindKey also moves the cursor, and the Edit below acts on the record it lands on.
    if (!Articulo->FindKey({Variant(CodigoArticulo)})) {
        MensajeSegunSilencio(QStringLiteral("¡ Error: No existe el artículo ") + CodigoArticulo + QStringLiteral(" !"));
        return false;
    }
    // Must precede Edit, since pessimistic locking takes the record lock when editing starts.
    Articulo->SetLockType(TLockType::ltPessimistic);
    for (;;) {
        try {
            Articulo->Edit();
            return true;
        } catch (const std::exception &) {
            // Each failed Edit asks whether to retry; the loop ends with a successful Edit or a
            // refusal.
            if (!PreguntarReintentoBloqueo()) return false;
        }
    }
}
