// What the SQL console and the SQL query tool share about statements and their results.
#include "genew/dialogos/ResultadoSQL.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genelpro.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/Field.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBGridColumns.h"

#include <QPainter>

#include <memory>
#include <utility>

namespace {

QStringList ResultadoSQLLineas(const QString &Texto)
{
    if (Texto.isEmpty()) return {};
    QString t = Texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (t.endsWith(u'\n')) t.chop(1);
    return t.split(u'\n');
}

bool EsMemo(const TField *Campo)
{
    return Campo && (Campo->DataType() == TFieldType::ftMemo || Campo->DataType() == TFieldType::ftWideMemo);
}

} // namespace

QString CampoFiltroGuardado(const QString &NombreTabla, const QString &Campo, const QString &Descripcion)
{
    TKRMQuery q(nullptr);
    q.SetDatabaseName(QString());
    q.SetSQLText(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM FILTRO   WHERE NombreTabla = ") + Entrecomillar(NombreTabla)
                 + QStringLiteral("    AND Descripcion = ") + Entrecomillar(Descripcion));
    if (!TModuloDatos::EjecutarQuery(&q, QStringLiteral("Open")) || q.IsEmpty()) return QString();
    return q.Fields().first()->AsString();
}

QString DescripcionFiltroTraducida(const QString &NombreTabla, const QString &Nombre)
{
    QString lista = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Descripcion FROM FILTRO   WHERE NombreTabla = ") + Entrecomillar(NombreTabla),
        QStringLiteral("Database"), QString());
    lista.replace(QLatin1String("\r\n"), QLatin1String(","));
    const QString clave = TModuloDatos::EjecutarSentenciaSQL(
                              QStringLiteral("SELECT TOP 1 ClaveTexto FROM TXIDIOMA   WHERE Texto = ") + Entrecomillar(Nombre)
                                  + QStringLiteral("    AND ClaveTexto IN (") + EntrecomillarLista(lista) + u')',
                              QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa"))
                              .section(QStringLiteral("\r\n"), 0, 0);
    return clave.startsWith(QLatin1String("Error.")) ? QString() : clave;
}

QString SentenciaSinValoresPorDefecto(const QString &Sentencia)
{
    QString sql = Sentencia;
    for (const QString &v : ResultadoSQLLineas(TModuloDatos::GetParametrosSentenciaSQL(Sentencia, QStringLiteral("ConValoresPorDefecto")))) {
        const qsizetype abre = v.indexOf(u'(');
        const qsizetype cierra = abre < 0 ? -1 : v.indexOf(u')', abre);
        if (cierra > abre) sql.replace(v.left(cierra + 1), v.left(abre));
    }
    return sql;
}

QStringList VariablesSentenciaSQL(const QString &Sentencia)
{
    return ResultadoSQLLineas(TModuloDatos::GetParametrosSentenciaSQL(Sentencia, QString()));
}

QString ValorPorDefectoVariableSQL(const QString &Sentencia, const QString &Variable)
{
    for (const QString &v : ResultadoSQLLineas(TModuloDatos::GetParametrosSentenciaSQL(Sentencia, QStringLiteral("ConValoresPorDefecto")))) {
        const qsizetype abre = v.indexOf(u'(');
        if (abre < 0 || v.left(abre) != Variable) continue;
        const qsizetype cierra = v.indexOf(u')', abre);
        return v.mid(abre + 1, cierra < 0 ? -1 : cierra - abre - 1);
    }
    return QString();
}

void AsignarParametrosSentenciaSQL(TKRMQuery *Query, const QStringList &Valores)
{
    if (!Query) return;
    const QString original = Query->SQLText();
    const QStringList variables = VariablesSentenciaSQL(original);
    Query->SetSQLText(SentenciaSinValoresPorDefecto(original));
    TParameters &parametros = Query->Parameters();
    parametros.Clear();
    for (qsizetype i = 0; i < variables.size(); ++i) {
        const QString &variable = variables[i];
        if (variable.isEmpty()) continue;
        const QString valor = Valores.value(i);
        switch (variable.at(0).unicode()) {
        case u'$':
            parametros.AddParameter(variable, TFieldType::ftString, TParameterDirection::pdInput, 255, Variant(valor));
            break;
        case u'#': {
            const bool valido = ValidarReal(valor, QString());
            const double numero = valido ? ConvertirTextoEnReal(valor, QString()) : 0.0;
            if (valido && numero == double(qint64(numero)) && numero >= -2147483648.0 && numero <= 2147483647.0)
                parametros.AddParameter(variable, TFieldType::ftInteger, TParameterDirection::pdInput, 4, Variant(int(numero)));
            else
                parametros.AddParameter(variable, TFieldType::ftFloat, TParameterDirection::pdInput, 8, Variant(numero));
            break;
        }
        case u'&':
            parametros.AddParameter(variable, TFieldType::ftDateTime, TParameterDirection::pdInput, 8,
                                    Variant::fromDateTime(StrToDate(valor)));
            break;
        default:
            break;
        }
    }
}

void PrepararCampoFechaHoraSQL(TField *Campo)
{
    if (!Campo || Campo->DataType() != TFieldType::ftDateTime) return;
    if (Campo->FieldName().toUpper().contains(QLatin1String("HORA"))) {
        Campo->SetEditMask(QString());
        if (auto *fecha = qobject_cast<TDateTimeField *>(Campo)) fecha->SetDisplayFormat(QStringLiteral("HH:MM:SS"));
        if (ModuloDatos) Campo->OnGetText = [](TField *f, QString &t, bool d) { ModuloDatos->GetTextHora(f, t, d); };
    } else if (ModuloDatos) {
        Campo->OnGetText = [](TField *f, QString &t, bool d) { ModuloDatos->GetTextFecha(f, t, d); };
    }
    Campo->SetDisplayWidth(10);
}

bool DibujarCeldaMemoSQL(TKRMDBGrid *Rejilla, const QRect &Rect, TColumn *Column)
{
    TField *campo = Column ? Column->Field() : nullptr;
    QPainter *p = Rejilla ? Rejilla->Canvas() : nullptr;
    if (!p || !EsMemo(campo)) return false;
    QString texto = campo->AsString();
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(u'\n', u' ');
    p->fillRect(Rect, p->brush());
    p->drawText(QPoint(Rect.left() + 4, Rect.top() + 2 + p->fontMetrics().ascent()), texto);
    return true;
}

void EditarCeldaMemoSQL(TKRMDBGrid *Rejilla, TDataSet *Datos)
{
    TField *campo = Rejilla ? Rejilla->SelectedField() : nullptr;
    if (!Datos || !EsMemo(campo)) return;
    const QString titulo = QStringLiteral("Consultas SQL; Campo ") + campo->FieldName();
    if (Rejilla->ReadOnly()) {
        VisualizarCampoTexto(Datos, titulo, campo->FieldName());
        return;
    }
    try {
        Datos->Edit();
        campo->SetAsString(VisualizarAsignarCampoTexto(Datos, titulo, campo->FieldName()));
    } catch (const std::exception &) {
    }
}

void ImprimirResultadoSQL(TDataSet *Datos, const QString &Titulo, const QFont &Fuente, bool Apaisado)
{
    auto listado = std::make_unique<TfGENELPRO>(nullptr);
    listado->QuickRep->SetDataSet(Datos);
    listado->QuickRep->SetReportTitle(Titulo);
    listado->TieneWordWrap = true;
    listado->ColumnasConTotales = QStringLiteral("Todas");
    listado->LBFont = FuenteListado(Fuente);
    listado->QuickRep->SetOrientation(Apaisado ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait);
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea realizar una visualización previa?"), QStringLiteral("NO"), respuesta);
    PrevisualizarOImprimirListado(std::move(listado), respuesta == QLatin1String("SI"));
}

void PrevisualizarOImprimirListado(std::unique_ptr<TfGENELPRO> Listado, bool Previa)
{
    if (Previa) {
        Listado->QuickRep->Preview();
        // The preview window shows the report's pages for as long as it is open and frees
        // itself when closed: the report form goes with it rather than here.
        if (QWidget *vista = Listado->VentanaPrevia) {
            TfGENELPRO *informe = Listado.release();
            QObject::connect(vista, &QObject::destroyed, informe, [informe] { informe->deleteLater(); });
        }
        return;
    }
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.ImprimirQR"));
    ModuloDatos->ImprimirQR(Listado->QuickRep, QString());
}
