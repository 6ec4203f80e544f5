/*
 * Reads Atendimento.ini into the two settings records. A small reader wraps IniFile and turns each
 * key into text, yes/no, an integer or a decimal, with the default given as text. Each Le function
 * fills its record one key at a time. When a number fails to convert, Falha is raised, caught and
 * returned as the message: keys already read keep their new values, and later keys keep their old
 * ones. A missing file resets the record instead of reading it. LeConfigAtendimento also copies
 * ClienteCompleto into the global ClienteCompletoAtendimento.
 */
#include "settings/Configuracao.h"

#include "platform/Arquivos.h"
#include "platform/Falha.h"
#include "platform/IniFile.h"
#include "platform/Utilidades.h"

#include <cmath>

TConfigGeral ConfigGeral;
bool ClienteCompletoAtendimento = false;

namespace
{

class Leitor
{
public:
    explicit Leitor(const QString& caminho) : m_ini(caminho) {}
    bool existe() const { return m_ini.existe(); }

    QString texto(const char* secao, const char* chave, const char* padrao) const
    {
        // The default is used only when valor returns no value. A present but empty value is kept
        // as empty text.
        return m_ini.valor(u(secao), u(chave)).value_or(u(padrao));
    }
    bool sim(const char* secao, const char* chave, const char* padrao) const
    {
        // Only "sim" in any letter case is true. The defaults "Nao", "Não" and "NAO" are all
        // false, and so are "S" and empty text.
        return texto(secao, chave, padrao).toUpper() == QLatin1String("SIM");
    }
    // Converted from text: a value that is not a number raises the conversion error.
    int inteiro(const char* secao, const char* chave, const char* padrao) const
    {
        const QString v = texto(secao, chave, padrao);
        bool ok = false;
        const int n = converte(v, &ok);
        // Non-numeric text, or a key present but empty, raises Falha. "$1F" is read as 31, and
        // "0x10" as 16.
        if (!ok)
            throw Falha(u("'") + v + u("' não é um valor inteiro válido"));
        return n;
    }
    double decimal(const char* secao, const char* chave, const char* padrao) const
    {
        const QString v = texto(secao, chave, padrao);
        bool ok = false;
        // A decimal comma is accepted, so "12,5" gives 12.5. "1.234,5" becomes "1.234.5" and
        // fails.
        const double n = QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        // "nan" and "inf" convert, but no rate or amount can be either.
        if (!ok || !std::isfinite(n))
            throw Falha(u("'") + v + u("' não é um valor de ponto flutuante válido"));
        return n;
    }
    // Read as an integer by the INI reader itself: anything that is not a number is the default.
    int inteiroIni(const char* secao, const char* chave, int padrao) const
    {
        const auto v = m_ini.valor(u(secao), u(chave));
        // An absent key, an empty value, or text that does not convert gives padrao. Unlike
        // inteiro, this never raises.
        if (!v || v->isEmpty())
            return padrao;
        bool ok = false;
        const int n = converte(*v, &ok);
        return ok ? n : padrao;
    }

private:
    // A "$" prefix or a "0x" prefix in either case means hexadecimal; anything else is read as
    // decimal. A value outside int range sets ok to false.
    static int converte(const QString& v, bool* ok)
    {
        if (v.startsWith(QLatin1Char('$')))
            return v.mid(1).toInt(ok, 16);
        if (v.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            return v.mid(2).toInt(ok, 16);
        return v.toInt(ok, 10);
    }

    IniFile m_ini;
};

const char* const AT = "ATENDIMENTO";

} // namespace

QString LeConfigGeral(TConfigGeral& c)
{
    return LeConfigGeral(c, PastaPrograma() + kArquivoAtendimento);
}

QString LeConfigGeral(TConfigGeral& c, const QString& caminho)
{
    const Leitor ini(caminho);
    // With no file, every setting goes back to its default. The identity fields (Appname through
    // REST), which are not read from the ini, are kept from the caller's record; the REST pointer
    // is copied, not its object.
    if (!ini.existe()) {
        TConfigGeral vazio;
        vazio.Appname = c.Appname;
        vazio.SiglaApp = c.SiglaApp;
        vazio.VerApp = c.VerApp;
        vazio.LogExtenso = c.LogExtenso;
        vazio.Weblog = c.Weblog;
        vazio.CNPJ = c.CNPJ;
        vazio.AgentUser = c.AgentUser;
        vazio.REST = c.REST;
        c = vazio;
        return QString();
    }
    try {
        // In this function, the only reads that can raise are the two integers at the end, so a
        // bad avanco or qrcode still leaves every switch and text above them read.
        c.HabilitaBrisvel = ini.sim(AT, "HabilitaBrisvel", "SIM");
        c.HabilitaOrcamento = ini.sim(AT, "HabilitaOrcamento", "Nao");
        c.HabilitaPrevenda = ini.sim(AT, "HabilitaPrevenda", "Nao");
        c.AbreAtendimentoInicializacao = ini.sim(AT, "AbreAtendimentoInicializacao", "Nao");
        c.Condominio = ini.sim(AT, "Condominio", "Não");
        c.CondominioImpColunas = ini.sim(AT, "CondominioImpColunas", "Não");
        c.PrefixoComanda = ini.texto(AT, "PrefixoComanda", "");
        c.impressora_padrao = ini.texto(AT, "impressora_padrao", "");
        c.ForcarEscPos = ini.sim(AT, "ForcarEscPos", "Não");
        c.MensagemAdicionalConferencia = ini.texto(AT, "MensagemAdicionalConferencia", "");
        c.HabilitaKitProd = ini.sim("KIT", "HabilitaKitProd", "Sim");
        c.HabilitaBiometria = ini.sim("Biometria", "HabilitaBiometria", "Sim");
        c.SoBioIni = ini.sim("Biometria", "SoBioIni", "Sim");
        c.SoBioFun = ini.sim("Biometria", "SoBioFun", "Sim");
        c.SoBioCli = ini.sim("Biometria", "SoBioCli", "Sim");
        c.posprinter_impressora = ini.texto("POSPRINTER", "impressora", "");
        c.posprinter_modelo = ini.texto("POSPRINTER", "modelo", "EPSON");
        c.posprinter_corte = ini.texto("POSPRINTER", "corte", "PARCIAL");
        c.posprinter_avanco = ini.inteiro("POSPRINTER", "avanco", "2");
        c.posprinter_qrcode = ini.inteiro("POSPRINTER", "qrcode", "25");
    } catch (const Falha& f) {
        return f.mensagem();
    }
    return QString();
}

QString LeConfigAtendimento(ConfigAtendimento& c)
{
    return LeConfigAtendimento(c, PastaPrograma() + kArquivoAtendimento);
}

QString LeConfigAtendimento(ConfigAtendimento& c, const QString& caminho)
{
    const Leitor ini(caminho);
    if (!ini.existe()) {
        // With no file, the reset record has ClienteCompleto off, and the global follows it.
        c = ConfigAtendimento();
        ClienteCompletoAtendimento = c.ClienteCompleto;
        return QString();
    }
    try {
        c.CartaoMIn = ini.inteiro(AT, "CartaoMIn", "1");
        c.CartaoMax = ini.inteiro(AT, "CartaoMax", "100");
        // NumeroTerminal, the client codes, LimiteQuantidadeVenda and SEQUENCIAL_KIT use
        // inteiroIni, so a bad value there becomes 0 silently instead of stopping the read.
        c.NumeroTerminal = ini.inteiroIni(AT, "NumeroTerminal", 0);
        c.CartaoMesa = ini.sim(AT, "CartaoMesa", "Nao");
        c.Imprime = ini.sim(AT, "Imprime", "Nao");
        c.ImpQuorviPrinter = ini.sim(AT, "ImpQuorviPrinter", "Nao");
        c.AtendenteAutomatico = ini.sim(AT, "AtendenteAutomatico", "Nao");
        c.SenhaAtendente = ini.sim(AT, "SenhaAtendente", "Nao");
        c.ForcarSenha = ini.sim(AT, "ForcarSenha", "Não");
        c.SenhaCliente = ini.sim(AT, "SenhaCliente", "Não");
        c.CodigoCliente = ini.inteiroIni(AT, "CodigoCliente", 0);
        c.CodigoClientePre = ini.inteiroIni(AT, "CodigoClientePre", 0);
        c.LimiteQuantidadeVenda = ini.inteiroIni(AT, "LimiteQuantidadeVenda", 0);
        c.ExibeValorTotal = ini.sim(AT, "ExibeValorTotal", "Nao");
        c.BloquearItemMesaFechada = ini.sim(AT, "BloquearItemMesaFechada", "Sim");
        c.GerenciaComanda = ini.sim(AT, "GerenciaComanda", "Sim");
        c.QuantidadePadraoAutomatica = ini.sim(AT, "QuantidadePadraoAutomatica", "Sim");
        c.MostrarPedidoDelivery = ini.sim(AT, "MostrarPedidoDelivery", "Sim");
        // TaxaServico is the only decimal key; a comma or a dot is accepted, and nan or inf is
        // rejected.
        c.TaxaServico = ini.decimal(AT, "TaxaServico", "10");
        c.HoraInicial = ini.inteiro("SEM_ACRESCIMO", "HoraInicial", "-1");
        c.HoraFinal = ini.inteiro("SEM_ACRESCIMO", "HoraFinal", "1000");
        c.BalancaAtivo = ini.sim("BALANCA", "Ativo", "Nao");
        c.BalancaModelo = ini.texto("BALANCA", "Modelo", "Toledo");
        c.BalancaPorta = ini.inteiro("BALANCA", "Porta", "1");
        c.BalancaENQ = ini.sim("BALANCA", "ENQ", "Sim");
        c.ImpColunas = ini.sim("IMPRESSAO", "ImpColunas", "NAO");
        c.ImpFonteNome = ini.texto("IMPRESSAO", "ImpFonteNome", "Consolas");
        c.ImpFonteTamanho = ini.inteiro("IMPRESSAO", "ImpFonteTamanho", "8");
        c.ImpFonteNegrito = ini.sim("IMPRESSAO", "ImpFonteNegrito", "NAO");
        c.ClienteCompleto = ini.sim("IMPRESSAO", "ClienteCompleto", "Não");
        // The global is set right after its key. If a later key fails, the global is already
        // updated; if an earlier integer fails (ImpFonteTamanho, for example), it keeps its
        // previous value.
        ClienteCompletoAtendimento = c.ClienteCompleto;
        c.MostrarEstoque = ini.sim("ORÇAMENTO", "MostrarEstoque", "Não");
        c.ConsiderarEstoque = ini.sim("ORÇAMENTO", "ConsiderarEstoque", "Não");
        c.MostrarPreco = ini.sim("ORÇAMENTO", "MostrarPreco", "Não");
        c.SEQUENCIAL_KIT = ini.inteiroIni("KIT", "SEQUENCIAL_KIT", 0);
        c.KitModelo = ini.texto("KIT", "MODELO", "BEMATECH");
        c.Qtde_Espaco_Imp = ini.inteiro("KIT", "Qtde_Espaco_Imp", "1");
        c.Intervalo_impressao = ini.inteiro("KIT", "Intervalo_impressao", "1");
    } catch (const Falha& f) {
        return f.mensagem();
    }
    return QString();
}
