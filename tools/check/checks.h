// The checks of tarvo-check. They read the tables, pictures, sounds and layouts that resources() finds.
#pragma once

#include "tools/check/content.h"

namespace tarvo::check {

// Keys, fields, types and references, against the table's head.
void checkTable(const Content& content, const std::string& table, Problems& problems);

// The rules that span tables: the actions of each unit's skills, the spawn slots of waves and unused skill classes.
void checkBattleRules(const Content& content, Problems& problems);

// Every line of a dialogue in story/ that the dialogue would pass over or show blank. A file whose first line holds no
// colon is a rule text, which opens with its title and has a grammar of its own.
void checkStories(Problems& problems);

// The tables that are held to the rows the game was designed with.
void checkGivenRows(const Content& content, Problems& problems);

// Rules over every row of a table whose rows are content: broadcast tokens, server names, result displays, the union
// notices' keys and tokens, quiz answers, sign-in months and the tuning list's numbers.
void checkRowRules(const Content& content, Problems& problems);

struct Report {
  Problems problems;
  // For each line "<table> <kind of reference>" of config/awaited.txt, how many of those references lead nowhere yet.
  std::map<std::string, int> awaited;
};

Report checkEverything();

}  // namespace tarvo::check
