/*
 * Keeps the registry that maps a list key to the function describing that list and to the window
 * whose rights apply. Keys are matched by their first four characters, case included, in separate
 * tables for single and double keys, while search lists go by number. Owners come from
 * registrations first and from a fixed table otherwise. Fillers must be registered before the
 * lookups that need them.
 */
#include "ElementListFillers.h"


namespace {

// "GAR_15" gives "GAR_"; a key under four characters gives an empty prefix, which normally matches
// nothing.
QString prefixOf(const QString &key)
{
    return key.size() < 4 ? QString() : key.left(4);
}

// Built once, at the first call, and not changed by registrations.
const QHash<QString, QString> &owners()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        const auto put = [&t](const QString &window, std::initializer_list<const char *> prefixes) {
            for (const char *p : prefixes)
                t.insert(QLatin1String(p), window);
        };
        put(QStringLiteral("frmContatti"), {"CNT_", "CAT_", "CTA_", "CTS_"});
        put(QStringLiteral("frmGare"),
            {"GAR_", "GAE_", "GAA_", "GAN_", "GES_", "GNE_", "GOU_", "GUL_", "GAY_", "TIG_", "REG_"});
        put(QStringLiteral("frmLavoriPrivati"),
            {"LAV_", "LDE_", "LAG_", "LNA_", "LES_", "LNE_", "LOU_", "LUL_", "LAY_", "REL_"});
        put(QStringLiteral("frmProtocollo"), {"PRT_", "PTA_", "PTU_"});
        put(QStringLiteral("frmProtocolloContabile"), {"PTC_"});
        put(QStringLiteral("frmDocumento"), {"ADO_"});
        put(QStringLiteral("frmVeicoli"), {"VEI_"});
        put(QStringLiteral("frmCertificatoConformita"), {"ELE_"});
        put(QStringLiteral("frmPorteTagliaFuoco"), {"PTF_"});
        return t;
    }();
    return table;
}

} // namespace

// The values in these factories follow the order of the struct's members, so a member inserted
// among them means changing all five.
ElementListColumn ElementListColumn::text(const QString &key, const QString &header, int width, const QString &field,
                                          int alignment)
{
    return {key, header, width, alignment, Text, field, {}, {}};
}

ElementListColumn ElementListColumn::number(const QString &key, const QString &header, int width,
                                            const QString &field, const QString &pattern, int alignment)
{
    return {key, header, width, alignment, Number, field, pattern, {}};
}

ElementListColumn ElementListColumn::date(const QString &key, const QString &header, int width, const QString &field,
                                          int alignment)
{
    return {key, header, width, alignment, Date, field, {}, {}};
}

ElementListColumn ElementListColumn::position(const QString &key, const QString &header, int width,
                                              const QString &pattern, int alignment)
{
    // No field is named, since the cell shows the row's place in the result.
    return {key, header, width, alignment, Position, {}, pattern, {}};
}

ElementListColumn ElementListColumn::computed(const QString &key, const QString &header, int width, Value value,
                                              int alignment)
{
    return {key, header, width, alignment, Custom, {}, {}, std::move(value)};
}

ElementListFillers &ElementListFillers::instance()
{
    static ElementListFillers registry;
    return registry;
}

// The prefix must be exactly four characters, or no lookup of a full key will find it. Registering
// one again in the same table replaces its filler. Owners are shared by both tables, so the last
// owner named for a prefix serves its single and double lists alike.
void ElementListFillers::registerFiller(Table table, const QString &prefix, ElementListFiller filler,
                                        const QString &owner)
{
    (table == Single ? m_single : m_double).insert(prefix, std::move(filler));
    // An empty owner leaves one registered earlier in place.
    if (!owner.isEmpty())
        m_owners.insert(prefix, owner);
}

void ElementListFillers::registerSearch(int kind, ElementListFiller filler)
{
    m_search.insert(kind, std::move(filler));
}

void ElementListFillers::unregisterAll()
{
    m_single.clear();
    m_double.clear();
    m_search.clear();
    // Only registered owners go; the fixed table still answers for its prefixes.
    m_owners.clear();
}

ElementListFiller ElementListFillers::filler(Table table, const QString &key) const
{
    // An unknown prefix yields an empty std::function, which throws if called, so the caller must
    // test it first.
    return (table == Single ? m_single : m_double).value(prefixOf(key));
}

ElementListFiller ElementListFillers::search(int kind) const
{
    return m_search.value(kind);
}

QString ElementListFillers::ownerWindow(const QString &key) const
{
    const QString prefix = prefixOf(key);
    // A registered owner wins over the fixed one: "GAR_15" gives "frmGare" unless "GAR_" was
    // registered with another window.
    return m_owners.value(prefix, owners().value(prefix));
}

QString ElementListFillers::searchOwnerWindow(int kind)
{
    switch (kind) {
    case 0:
        return QStringLiteral("frmContatti");
    case 1:
        return QStringLiteral("frmGare");
    case 2:
        return QStringLiteral("frmProtocollo");
    // An unknown kind has no owner, even if a filler is registered for it.
    default:
        return {};
    }
}
