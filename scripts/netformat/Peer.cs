// Prints, for each double given as 16 hex digits of its bits (one a line on
// standard input), the texts of the formats the game uses under "en-US",
// tab-separated: bits, general, "0", "000", "0000", "0%", "#0.00", and the
// bits of Math.Round(value). Built and run by make-fixture.
using System;
using System.Globalization;

static class Peer {
  static void Main() {
    var ci = new CultureInfo("en-US");
    string[] formats = { "0", "000", "0000", "0%", "#0.00" };
    string line;
    while ((line = Console.ReadLine()) != null) {
      line = line.Trim();
      if (line.Length == 0) continue;
      long bits = Convert.ToInt64(line, 16);
      double v = BitConverter.Int64BitsToDouble(bits);
      var cells = new System.Collections.Generic.List<string> { line, v.ToString(ci) };
      foreach (var f in formats) cells.Add(v.ToString(f, ci));
      cells.Add(BitConverter.DoubleToInt64Bits(Math.Round(v)).ToString("x16"));
      Console.WriteLine(string.Join("\t", cells));
    }
  }
}
