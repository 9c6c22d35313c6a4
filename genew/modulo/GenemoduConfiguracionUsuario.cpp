// What each user chose for himself: the configuration variables kept with the user's row, the
// preferred search index per table, the saved queries and report designs offered to him and
// the table a search started from a control uses.
//
// Five variables are columns of USUARIO; every other one is a "name=value" line of its memo
// Configuracion ("·" also reads as a line break). "IndicesBusqueda", "ContadorAccesos",
// "DatosBusqueda" and "DatosBusquedaG" live on the user's own row, every other variable on the
// row of the user's profile user.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/modulo/GenemoduUsuarioPerfil.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"

#include <QStringList>

#include <memory>
#include "platform/rtl/Crlf.h"

using namespace genemodu;

namespace {

// Reads and writes per-user settings, and lists the saved FILTRO entries a user may be offered.
// LeerConfiguracionUsuario uses a query of its own for each call, while GrabarConfiguracionUsuario
// edits through the module's shared Usuario table and reopens it afterwards. Both choose the row
// and the place of a variable with the same two predicates, so a name added to either list changes
// reading and writing together. IndiceBusquedaUsuario builds on the reader; the table for a
// control's search comes from a text file instead of the database.
const QChar kPuntoMedioUsuario = QChar(0x00B7); // "·"

// The names double as field names of USUARIO. The comparison is case-sensitive, so a name in other
// capitals is looked for in the memo.
bool EsVariableColumna(const QString &variable)
{
    static const QStringList columnas = {
        QStringLiteral("ProgramasNoAccesibles"), QStringLiteral("ProgramasSoloLectura"),
        QStringLiteral("ProgramasActivos"), QStringLiteral("Favoritos"), QStringLiteral("Empresas")};
    return columnas.contains(variable);
}

bool EsVariableDelPropioUsuario(const QString &variable)
{
    static const QStringList propias = {
        QStringLiteral("IndicesBusqueda"), QStringLiteral("ContadorAccesos"),
        QStringLiteral("DatosBusqueda"), QStringLiteral("DatosBusquedaG")};
    return propias.contains(variable);
}

// Works on its own copy of the text: "A=1·B=2" becomes the two lines "A=1" and "B=2".
QString ConSaltosDeLinea(QString texto)
{
    return texto.replace(kPuntoMedioUsuario, kCRLF);
}

// A query on a logical database made for one call.
std::unique_ptr<TKRMQuery> Consulta(const QString &database, const QString &sentencia)
{
    // Has no parent, so the returned pointer is the only owner; the query is not opened yet.
    auto query = std::make_unique<TKRMQuery>(nullptr);
    query->SetDatabaseName(DatabaseQuery(database));
    query->SetSQLText(sentencia);
    return query;
}

// The items of a comma-separated list, trimmed, compared as whole items without regard to
// case.
bool ContieneElemento(const QString &lista, const QString &elemento)
{
    const QString buscado = elemento.trimmed();
    // A blank element matches nothing, not even the gap in "A,,B". Whole items count: "12" is
    // found in "112, 12" through the second item, not the first.
    if (buscado.isEmpty()) return false;
    for (const QString &item : lista.split(u','))
        if (item.trimmed().compare(buscado, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString ArchivoTablasBusqueda()
{
    // The folder is joined as it stands, so CarpetaTrabajo must end in its own separator.
    return CarpetaTrabajo + QStringLiteral("BUSQUEDA.TXT");
}

// "BUSQUEDA.TXT" as lines; a missing or unreadable file reads as empty.
TStringList LeerTablasBusqueda()
{
    TStringList lista;
    try {
        lista.LoadFromFile(ArchivoTablasBusqueda());
    } catch (...) {
        // Discards lines that a failed load may have left behind.
        lista.Clear();
    }
    return lista;
}

} // namespace

QString TModuloDatos::LeerConfiguracionUsuario(int CodUsuario, const QString &NombreVariable,
                                               const QString &ValorPorDefecto)
{
    QString resultado = ValorPorDefecto;
    const auto filaDe = [this](int codigo) {
        return Consulta(QStringLiteral("DatabaseGeneral"),
                        QStringLiteral("SELECT * FROM USUARIO WHERE Codigo = ") + Entrecomillar(QString::number(codigo)));
    };
    const bool propia = EsVariableDelPropioUsuario(NombreVariable);
    // For a variable of the profile, one statement is tried first that finds the row without a
    // separate look-up of the profile's code.
    auto query = propia ? filaDe(CodUsuario) : Consulta(QStringLiteral("DatabaseGeneral"), SentenciaFilaDerechosUsuario(CodUsuario));
    try {
        bool abierta = EjecutarQuery(query.get(), QStringLiteral("Open,Silencio"));
        // A USUARIO without profiles: the profile is looked up first.
        if (!abierta && !propia) {
            // Replacing the pointer destroys the failed query before the plain one is opened.
            query = filaDe(GetCodigoUsuarioPerfil(CodUsuario));
            abierta = EjecutarQuery(query.get(), QStringLiteral("Open,Silencio"));
        }
        if (!abierta || query->IsEmpty()) return resultado;
        if (EsVariableColumna(NombreVariable)) {
            const TField *campo = query->FindField(NombreVariable);
            // An empty column is returned as empty; the default serves only when the column does
            // not exist. Memo variables differ: there an empty value gives the default.
            return campo ? ConSaltosDeLinea(campo->AsString()) : resultado;
        }
        const TField *memo = query->FindField(QStringLiteral("Configuracion"));
        if (!memo) return resultado;
        TStringList lineas;
        lineas.setText(ConSaltosDeLinea(memo->AsString()));
        const QString valor = lineas.Values(NombreVariable);
        if (!valor.isEmpty()) resultado = valor;
    } catch (const std::exception &) {
        // Reading never fails visibly: the default stands.
    }
    return resultado;
}

void TModuloDatos::GrabarConfiguracionUsuario(int CodUsuario, const QString &NombreVariable,
                                              const QString &Valor)
{
    // Must pick the same row as LeerConfiguracionUsuario, or a stored value would not be read
    // back. Writing a profile variable therefore changes it for all users who share that profile.
    const int fila = EsVariableDelPropioUsuario(NombreVariable) ? CodUsuario : GetCodigoUsuarioPerfil(CodUsuario);
    bool localizada = false;
    try {
        // The table is opened only if it is not active yet. When the row is not found, nothing is
        // written and the method goes on to the reopening.
        localizada = (Usuario->Active() || AbrirEIniciarTablaOK(Usuario)) && Usuario->FindKey({Variant(fila)});
    } catch (const std::exception &) {
        localizada = false;
    }
    if (localizada) {
        try {
            Usuario->Edit();
            if (EsVariableColumna(NombreVariable)) {
                Usuario->FieldByName(NombreVariable)->SetAsString(Valor);
            } else {
                TField *memo = Usuario->FieldByName(QStringLiteral("Configuracion"));
                TStringList lineas;
                // Dots are turned into real line breaks before the change, so the first write
                // converts a memo that used them.
                lineas.setText(ConSaltosDeLinea(memo->AsString()));
                AsignarValorLista(NombreVariable, Valor, lineas);
                QString texto = lineas.Text();
                // One pass is not enough: three breaks in a row become two, and only the next pass
                // leaves one.
                const QString doble = kCRLF + kCRLF;
                while (texto.contains(doble)) texto.replace(doble, kCRLF);
                memo->SetAsString(texto);
            }
            Usuario->Post();
        } catch (const std::exception &e) {
            try {
                // Takes the shared table out of edit mode; a second error must not hide the
                // message about the first.
                Usuario->Cancel();
            } catch (...) {
            }
            MensajeSegunSilencio(QStringLiteral("¡Imposible grabar la configuración del usuario!. Motivo: ") + ExceptionMessage(e));
        }
    }
    // Later look-ups see the stored row.
    try {
        // Runs after a failed write too. Reopening loses the table's position, so callers cannot
        // count on the record they had before.
        Usuario->Close();
    } catch (...) {
    }
    AbrirEIniciarTablaOK(Usuario);
}

QString TModuloDatos::GetFormatosPersonalizados(int CodUsuario, const QString &Aplicacion,
                                                const QString &Tipo)
{
    const QString clase = Tipo == QLatin1String("ConsultasSQL") ? QStringLiteral("SQL") : Tipo;
    auto query = Consulta(QStringLiteral("Database"),
                          QStringLiteral("SELECT Descripcion, Instrucciones FROM FILTRO   WHERE NombreTabla = ")
                              + Entrecomillar(clase) + QStringLiteral("  ORDER BY Descripcion"));
    QString resultado;
    try {
        if (!EjecutarQuery(query.get(), QStringLiteral("Open"))) return resultado;
        // Without a user and without an application no filter applies, and each row read is
        // listed.
        const bool todos = CodUsuario <= 0 && Aplicacion.trimmed().isEmpty();
        const QString perfil = todos ? QString() : QString::number(GetCodigoUsuarioPerfil(CodUsuario));
        // With a user but no application this list is empty, so nothing is offered.
        const QStringList aplicaciones = Aplicacion.split(u',', Qt::SkipEmptyParts);
        for (query->First(); !query->Eof(); query->Next()) {
            const QString descripcion = query->FieldByName(QStringLiteral("Descripcion"))->AsString();
            bool ofrecido = todos;
            if (!todos) {
                TStringList instrucciones;
                instrucciones.setText(ConSaltosDeLinea(query->FieldByName(QStringLiteral("Instrucciones"))->AsString()));
                const QString contenedoras = instrucciones.Values(QStringLiteral("AplicacionesContenedoras"));
                const QString autorizados = instrucciones.Values(QStringLiteral("UsuariosAutorizados"));
                // An empty list of authorised users admits everyone. Otherwise it is searched for
                // the code of the profile, not the user's own. The entry must also name one of the
                // requested applications.
                const bool usuarioAutorizado = autorizados.trimmed().isEmpty() || ContieneElemento(autorizados, perfil);
                for (const QString &aplicacion : aplicaciones)
                    if (ContieneElemento(contenedoras, aplicacion) && usuarioAutorizado) ofrecido = true;
            }
            // Each description ends in a line break, the last one included.
            if (ofrecido) resultado += descripcion + kCRLF;
        }
    } catch (const std::exception &) {
        // A row that cannot be read ends the list there.
    }
    return resultado;
}

int TModuloDatos::IndiceBusquedaUsuario(const QString &NombreTabla)
{
    // -1 stands for no preference, also when the table has no entry or its value is not a number;
    // 0 is a valid index.
    if (DesactivarIndicesPorUsuarioEnBusquedas == QLatin1String("SI")) return -1;
    const QString tabla = NombreTablaReal(NombreTabla);
    QString indices = LeerConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("IndicesBusqueda"), QString());
    // The stored form "CLIENTE:2,PEDIDO:0" becomes the lines "CLIENTE=2" and "PEDIDO=0", which can
    // be looked up by name. The names in it have to be those NombreTablaReal returns.
    indices.replace(u':', u'=');
    indices.replace(u',', kCRLF);
    TStringList lineas;
    lineas.setText(indices);
    bool ok = false;
    const int indice = lineas.Values(tabla).trimmed().toInt(&ok);
    return ok ? indice : -1;
}

QString TModuloDatos::GetTablaBusqueda(const QString &NombreControl)
{
    return LeerTablasBusqueda().Values(NombreControl);
}

// Reads the whole file, changes one entry and writes it all back. The result is empty on success
// and on failure alike; a failed write shows only in the message.
QString TModuloDatos::SetTablaBusqueda(const QString &NombreControl, const QString &NombreTabla)
{
    TStringList lista = LeerTablasBusqueda();
    AsignarValorLista(NombreControl, NombreTabla, lista);
    try {
        lista.SaveToFile(ArchivoTablasBusqueda());
    } catch (const std::exception &e) {
        MensajeSegunSilencio(QStringLiteral("No ha sido posible grabar los datos en la tabla de búsquedas. Motivo: ")
                             + ExceptionMessage(e));
    }
    return QString();
}
