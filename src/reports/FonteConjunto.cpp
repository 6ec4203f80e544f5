/*
 * Answers each FonteDados question by asking the referenced ConjuntoDados, which must outlive this
 * source since only a reference to it is kept.
 */
#include "FonteConjunto.h"

#include "ui/ConjuntoDados.h"

int FonteConjunto::linhas() const
{
    return m_conjunto.quantidade();
}

QStringList FonteConjunto::campos() const
{
    return m_conjunto.campos();
}

QString FonteConjunto::rotulo(const QString& campo) const
{
    const QString r = m_conjunto.info(campo).rotulo;
    // A column whose set gives no display label is shown under its field name.
    return r.isEmpty() ? campo : r;
}

QVariant FonteConjunto::valor(int linha, const QString& campo) const
{
    return m_conjunto.valor(linha, campo);
}

QString FonteConjunto::texto(int linha, const QString& campo) const
{
    return m_conjunto.texto(linha, campo);
}
