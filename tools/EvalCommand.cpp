/*
 * Evaluates formulas and prints one result per formula, for the command line or for lines read
 * from a stream. Run settles the culture first and keeps it in scope while Evaluate parses and
 * executes each formula. Failures come back as text starting with "!", which Run turns into its
 * exit code.
 */
#include "tools/EvalCommand.h"

#include <istream>
#include <ostream>

#include "engine/platform/Culture.h"
#include "interpreter/Engine.h"
#include "interpreter/InterpreterError.h"
#include "interpreter/Number.h"
#include "tools/LogCollector.h"

namespace Interp = Ravelin::Interpreter;

std::string EvalCommand::Evaluate(const std::string& formula, const std::optional<int>& level) {
  // Shared by all calls, so the engine is built once, on the first formula.
  static Interp::Engine engine;
  try {
    auto expression = engine.Parse(formula);
    if (level) {
      // LEVEL is set between Parse and Execute, and only if the formula mentions it; "1 + 1" has
      // no such variable and ignores the level.
      auto it = expression->Variables().find("LEVEL");
      if (it != expression->Variables().end()) it->second->SetValue(Interp::Number::FromInt32(*level));
    }
    auto value = expression->Execute();
    return std::string(value->TypeName()) + "\t" + value->ToString();
  } catch (const Interp::InterpreterError& error) {
    return "!" + std::string(Interp::ErrorKindName(error.Kind())) + "\t" + error.what();
  } catch (const std::exception& error) {
    return "!invalidoperation\t" + std::string(error.what());
  }
}

int EvalCommand::Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  // Level rules run under the invariant culture in the game, so a designer's locale must not
  // give other answers here.
  const engine::Culture* culture = &engine::Culture::Invariant();
  if (options.culture) {
    culture = engine::Culture::TryFromName(*options.culture);
    if (!culture) {
      err << "gapdrive-tables: unknown culture '" << *options.culture << "' (use invariant, en-US or de-DE)\n";
      return 2;
    }
  }
  engine::CultureScope scope(*culture);
  LogCollector quiet;  // RANDOM and friends must not mix log lines into the results
  bool failed = false;
  auto run = [&](const std::string& formula) {
    std::string line = Evaluate(formula, options.level);
    failed |= line.front() == '!';
    out << line << "\n";
  };
  // "-" means the stream only when it stands alone; beside other expressions it is evaluated as a
  // formula.
  if (options.expressions.size() == 1 && options.expressions[0] == "-") {
    std::string formula;
    while (std::getline(in, formula)) {
      // getline leaves the '\r' of a CRLF line end, which would otherwise become part of the
      // formula. Blank lines are evaluated too, so results stay in step with the input.
      if (!formula.empty() && formula.back() == '\r') formula.pop_back();
      run(formula);
    }
  } else {
    for (const auto& formula : options.expressions) run(formula);
  }
  return failed ? 1 : 0;
}
