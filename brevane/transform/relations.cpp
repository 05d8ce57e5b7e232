/*
 * Reads the relations of a run's tables and derives orders from them. `read` runs the dialect's
 * relations query once, turns its rows into facts and respells their table names as the run spells
 * them, so that every later lookup compares names exactly. `row_key`, `self_references` and
 * `outside_actions` each scan those facts. `parents_first` builds a graph from the enabled keys
 * between distinct run tables, merges cycles into strongly connected components and orders the
 * components parents first, breaking ties by name. `parents_first_rows` applies the same
 * ready-queue ordering to the rows of one table, matching the texts rows refer to against the
 * texts rows are known by.
 */
#include "brevane/transform/relations-private.h"

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <unordered_map>

#include "common/tarvex-gobject-private.h"
#include "common/tarvex-text-private.h"
#include "providers/contracts/table_model.h"

namespace tarvex::transform::relations {

std::string Cycle::text() const {
  std::string out;
  for (const TableName& table : tables) out += (out.empty() ? "" : ", ") + table.text();
  std::string links;
  for (const ForeignKey& key : keys)
    links += (links.empty() ? "" : "; ") + key.name + ": " + key.table.text() + " -> " +
             key.referenced.text();
  return out + " (" + links + ")";
}

Relations::Relations(contracts::RelationFacts facts) : facts_(std::move(facts)) {}

namespace {

// The catalog spells a table as it was made, the run as the user named it:
// where they differ only in case (one table to the server), the run's
// spelling, so that every later comparison is exact.
void spell_as_run(contracts::RelationFacts& facts, const std::vector<TableName>& run) {
  // A name found exactly in the run is kept; otherwise the first run table equal to it under
  // `same_name` replaces it. A name that matches none keeps the catalog's spelling, as a table
  // outside the run does.
  auto spell = [&](TableName& name) {
    if (std::find(run.begin(), run.end(), name) != run.end()) return;
    for (const TableName& table : run)
      if (text::same_name(table.schema, name.schema) && text::same_name(table.name, name.name)) {
        name = table;
        return;
      }
  };
  for (ForeignKey& key : facts.foreign_keys) {
    spell(key.table);
    spell(key.referenced);
  }
  for (UniqueKey& key : facts.unique_keys) spell(key.table);
}

}  // namespace

std::optional<Relations> Relations::read(TarvexBrevaneContractsDatabaseIConnection* connection,
                                         TarvexBrevaneContractsDatabaseIStatement* statement,
                                         const std::vector<TableName>& tables, GError** error) {
  const auto& dialect = contracts::statement_dialect(statement);
  const auto query = dialect.relations_query(tables);
  // A dialect without the query yields empty relations rather than a failure, so callers go on as
  // if no key exists.
  if (!query) return Relations();
  GError* failure = nullptr;
  auto result = GRef<TarvexProvidersContractsTableModel>::adopt(
      tarvex_brevane_contracts_database_iconnection_execute_as_model(connection, query->c_str(), 0,
                                                                     &failure));
  // Failure is judged by the error alone; a null model without an error is read as empty facts
  // below.
  if (failure) {
    g_propagate_error(error, failure);
    return std::nullopt;
  }
  auto facts = result ? dialect.read_relations(result.get()) : contracts::RelationFacts();
  // The respelling must precede construction: the comparisons in every method after this are
  // exact.
  spell_as_run(facts, tables);
  return Relations(std::move(facts));
}

const UniqueKey* Relations::row_key(const TableName& table) const {
  const UniqueKey* best = nullptr;
  for (const UniqueKey& key : facts_.unique_keys) {
    // A key with no columns cannot tell rows apart and is skipped.
    if (key.table != table || key.columns.empty()) continue;
    // A primary key wins at once, whatever came before it. Otherwise the smallest-named key with
    // no nullable column is kept: with UQ_b seen before UQ_a, UQ_a is returned.
    if (key.primary) return &key;
    if (key.nullable) continue;
    if (!best || (!best->primary && key.name < best->name)) best = &key;
  }
  return best;
}

std::vector<const ForeignKey*> Relations::self_references(const TableName& table) const {
  std::vector<const ForeignKey*> out;
  for (const ForeignKey& key : facts_.foreign_keys)
    if (key.enabled && key.table == table && key.referenced == table) out.push_back(&key);
  return out;
}

TableOrder Relations::parents_first(const std::vector<TableName>& run) const {
  TableOrder out;
  // The run's tables by name, each once.
  std::vector<TableName> names = run;
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  const size_t n = names.size();
  auto index_of = [&](const TableName& table) -> std::optional<size_t> {
    auto it = std::lower_bound(names.begin(), names.end(), table);
    if (it == names.end() || *it != table) return std::nullopt;
    return size_t(it - names.begin());
  };
  // parents[i]: the tables table i refers to.
  std::vector<std::set<size_t>> parents(n), children(n);
  for (const ForeignKey& key : facts_.foreign_keys) {
    if (!key.enabled) continue;
    auto child = index_of(key.table), parent = index_of(key.referenced);
    // Keys from or to tables outside the run, and self-references, add no edge, so they never hold
    // a table back.
    if (!child || !parent || *child == *parent) continue;
    parents[*child].insert(*parent);
    children[*parent].insert(*child);
  }

  // Strongly connected components (Tarjan): each cycle is one component.
  std::vector<int> index(n, -1), low(n, 0), component(n, -1);
  std::vector<bool> on_stack(n, false);
  std::vector<size_t> stack;
  int counter = 0, components = 0;
  // Tarjan's algorithm following `parents` edges; recursion can go as deep as the number of
  // tables. Components are numbered in the order they close.
  std::function<void(size_t)> visit = [&](size_t v) {
    index[v] = low[v] = counter++;
    stack.push_back(v);
    on_stack[v] = true;
    for (size_t w : parents[v]) {
      if (index[w] < 0) {
        visit(w);
        low[v] = std::min(low[v], low[w]);
      } else if (on_stack[w]) {
        low[v] = std::min(low[v], index[w]);
      }
    }
    // `v` is the root of its component: everything above it on the stack belongs to the same
    // component.
    if (low[v] == index[v]) {
      size_t w;
      do {
        w = stack.back();
        stack.pop_back();
        on_stack[w] = false;
        component[w] = components;
      } while (w != v);
      ++components;
    }
  };
  for (size_t v = 0; v < n; ++v)
    if (index[v] < 0) visit(v);

  // The components parents first; among those free to go, the one whose
  // first table comes first by name.
  const size_t count = size_t(components);
  std::vector<std::vector<size_t>> members(count);
  // Members are pushed in ascending index, which is name order, so `front()` is each component's
  // first table by name.
  for (size_t v = 0; v < n; ++v) members[size_t(component[v])].push_back(v);
  std::vector<std::set<size_t>> needs(count);
  for (size_t v = 0; v < n; ++v)
    for (size_t p : parents[v])
      if (component[p] != component[v]) needs[size_t(component[v])].insert(size_t(component[p]));
  std::vector<size_t> waiting(count);
  std::vector<std::set<size_t>> needed_by(count);
  std::priority_queue<std::pair<size_t, size_t>, std::vector<std::pair<size_t, size_t>>,
                      std::greater<>>
      ready;
  for (size_t c = 0; c < count; ++c) {
    waiting[c] = needs[c].size();
    for (size_t p : needs[c]) needed_by[p].insert(c);
    // The min-heap takes the ready component whose first table is smallest. Example: a and b refer
    // to each other, and c refers to a; {a,b} is ready first, c waits for it; the result is a, b,
    // c with one cycle of a and b.
    if (!waiting[c]) ready.push(std::make_pair(members[c].front(), c));
  }
  while (!ready.empty()) {
    const size_t c = ready.top().second;
    ready.pop();
    for (size_t v : members[c]) out.tables.push_back(names[v]);
    if (members[c].size() > 1) {
      Cycle cycle;
      for (size_t v : members[c]) cycle.tables.push_back(names[v]);
      for (const ForeignKey& key : facts_.foreign_keys) {
        if (!key.enabled) continue;
        auto child = index_of(key.table), parent = index_of(key.referenced);
        // A cycle lists every enabled key whose two ends lie inside it, sorted by name and then by
        // table so its text is stable.
        if (child && parent && *child != *parent && component[*child] == int(c) &&
            component[*parent] == int(c))
          cycle.keys.push_back(key);
      }
      std::sort(cycle.keys.begin(), cycle.keys.end(), [](const ForeignKey& a, const ForeignKey& b) {
        return std::tie(a.name, a.table) < std::tie(b.name, b.table);
      });
      out.cycles.push_back(std::move(cycle));
    }
    for (size_t next : needed_by[c])
      if (--waiting[next] == 0) ready.push(std::make_pair(members[next].front(), next));
  }
  return out;
}

std::vector<const ForeignKey*> Relations::outside_actions(const TableName& table,
                                                          const std::vector<TableName>& run,
                                                          bool on_update) const {
  std::vector<const ForeignKey*> out;
  for (const ForeignKey& key : facts_.foreign_keys) {
    if (!key.enabled || key.referenced != table) continue;
    // Keys of run tables are skipped: the run itself handles those rows.
    if (std::find(run.begin(), run.end(), key.table) != run.end()) continue;
    // Any action other than `no_action` is kept, read from the delete or the update side as asked.
    if ((on_update ? key.on_update : key.on_delete) == RowAction::no_action) continue;
    out.push_back(&key);
  }
  // Sorted by referring table, then by key name, so the result does not depend on catalog order.
  std::sort(out.begin(), out.end(), [](const ForeignKey* a, const ForeignKey* b) {
    return std::tie(a->table, a->name) < std::tie(b->table, b->name);
  });
  return out;
}

RowOrder parents_first_rows(const std::vector<RowLinks>& rows) {
  RowOrder out;
  const size_t n = rows.size();
  // Per reference, the rows by what they are known as.
  size_t links = 0;
  // The widest row fixes the number of references; a row with fewer known texts adds no entry for
  // the missing ones.
  for (const RowLinks& row : rows) links = std::max(links, row.refers_to.size());
  std::vector<std::unordered_multimap<std::string, size_t>> known(links);
  for (size_t r = 0; r < n; ++r)
    for (size_t f = 0; f < links && f < rows[r].known_as.size(); ++f)
      known[f].emplace(rows[r].known_as[f], r);
  // A row waits for the other rows it refers to.
  std::vector<size_t> waiting(n, 0);
  std::vector<std::vector<size_t>> waited_by(n);
  for (size_t r = 0; r < n; ++r) {
    std::set<size_t> parents;
    for (size_t f = 0; f < rows[r].refers_to.size(); ++f) {
      if (!rows[r].refers_to[f]) continue;
      auto [begin, end] = known[f].equal_range(*rows[r].refers_to[f]);
      for (auto it = begin; it != end; ++it)
        if (it->second != r) parents.insert(it->second);
    }
    // The set makes two references to the same parent count once.
    waiting[r] = parents.size();
    for (size_t p : parents) waited_by[p].push_back(r);
  }
  // A min-heap of indexes keeps the rows' own order among free rows. Example: row 0 refers to row
  // 1, and row 1 refers to nothing: 1 is placed, which frees 0, giving [1, 0].
  std::priority_queue<size_t, std::vector<size_t>, std::greater<>> ready;
  for (size_t r = 0; r < n; ++r)
    if (!waiting[r]) ready.push(r);
  std::vector<bool> placed(n, false);
  while (!ready.empty()) {
    const size_t r = ready.top();
    ready.pop();
    placed[r] = true;
    out.rows.push_back(r);
    for (size_t child : waited_by[r])
      if (--waiting[child] == 0) ready.push(child);
  }
  // Rows whose count never reached zero sit in a cycle or below one; they follow the placed rows
  // in index order.
  for (size_t r = 0; r < n; ++r)
    if (!placed[r]) {
      out.rows.push_back(r);
      out.cyclic.push_back(r);
    }
  return out;
}

}  // namespace tarvex::transform::relations
