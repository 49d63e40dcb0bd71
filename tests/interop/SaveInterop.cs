// The save file's records as the .NET runtime sees them, for interoperability tests of the
// game's reader and writer against Mono's own BinaryFormatter. Usage:
//   mono Tessellary.exe write CASE FILE PICTURE   writes the case's graph
//   mono Tessellary.exe check CASE FILE PICTURE   reads FILE and checks every value of the case
//   mono Tessellary.exe copy FILE OUT             reads FILE and writes what it read to OUT
//   mono Tessellary.exe bench FILE RUNS           times reading FILE and writing its graph
//                                                 (into a new, a reused and a null stream)
// The cases mirror tests/interop/interop_cases.cpp; any difference between them is a fault.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

#pragma warning disable 414  // _sprite mirrors the game's never-stored picture cache

[assembly: AssemblyVersion("1.0.0.0")]

namespace Scenes.Game {
public enum PuzzleSize { XXS = 0, XS = 1, S = 2, M = 3, L = 4, XL = 5, XXL = 6 }
}

namespace Utilities.Data {

[Serializable]
public class Settings {
  public bool showTimer = true;
  public float musicVolume = 1.0f;
  public float sfxVolume = 1.0f;
}

[Serializable]
public class SerializedSprite {
  public byte[] bytes;
  public int t_width;
  public int t_height;
  public float s_width;
  public float s_height;
}

[Serializable]
public class PuzzleData {
  public string guid;
  public string puzzleName = "My puzzle";
  public Scenes.Game.PuzzleSize puzzleSize = Scenes.Game.PuzzleSize.XXS;
  public SerializedSprite serializedSprite;
  public bool showBackground = true;
  public (int, int)[,] puzzleState;
  public bool isNull = true;
  public int currentTime;
  public int bestTime;
  public bool firstTime = true;
  [NonSerialized] private object _sprite;

  public PuzzleData(string id) { guid = id; _sprite = null; }

  // The seven named sizes, then the game's three larger ones, which this enumeration does not
  // name: the formatter keeps any value of its underlying type.
  public static int Rows(Scenes.Game.PuzzleSize size) {
    int v = (int)size;
    return v < 7 ? 2 * (v + 1) : 14 + 4 * (v - 6);
  }
  public static int Columns(Scenes.Game.PuzzleSize size) { return Rows(size) * 3 / 2; }

  public void Set(string name, Scenes.Game.PuzzleSize size, SerializedSprite sprite, bool background) {
    puzzleName = name;
    puzzleSize = size;
    serializedSprite = sprite;
    showBackground = background;
    puzzleState = new (int, int)[Rows(size), Columns(size)];
    for (int i = 0; i < Rows(size); i++)
      for (int j = 0; j < Columns(size); j++) puzzleState[i, j] = (-1, -1);
    currentTime = 0;
    isNull = false;
  }
}

[Serializable]
public class LocalData {
  public string version = "";
  public float timePlayedBefore;
  public bool dontShowRateNotifications;
  public PuzzleData currentPuzzle = new PuzzleData("00000000-0000-4000-8000-000000000000");
  public List<PuzzleData> puzzles = new List<PuzzleData>();
  public Settings settings = new Settings();
}

}  // namespace Utilities.Data

namespace Interop {

using Utilities.Data;
using Scenes.Game;

static class Cases {
  // Equal strings are one string object, as the game's writer keeps them.
  static string S(string s) { return string.Intern(s); }

  static SerializedSprite Picture(byte[] png) {
    var sprite = new SerializedSprite();
    sprite.bytes = (byte[])png.Clone();
    sprite.t_width = 30;
    sprite.t_height = 20;
    sprite.s_width = 30.0f;
    sprite.s_height = 20.0f;
    return sprite;
  }

  static string Guid(int n) { return S(new string((char)('0' + n), 8) + "-" + new string((char)('0' + n), 4) + "-4" + new string((char)('0' + n), 3) + "-8" + new string((char)('0' + n), 3) + "-" + new string((char)('0' + n), 12)); }

  public static object Make(string name, byte[] png) {
    var d = new LocalData();
    switch (name) {
      case "blank":
        return d;
      case "first-start":
        d.version = S("1.0.0");
        d.currentPuzzle = null;
        return d;
      case "full": {
        d.version = S("1.0.0");
        d.timePlayedBefore = 12345.5f;
        d.dontShowRateNotifications = true;
        var p1 = new PuzzleData(Guid(1));
        p1.Set(S("Café au lait — ☕ 東京"), PuzzleSize.S, Picture(png), false);
        p1.puzzleState[0, 0] = (2, 3);
        p1.puzzleState[1, 1] = (1, 1);
        p1.currentTime = 754;
        var p2 = new PuzzleData(Guid(2));
        p2.Set(S(""), PuzzleSize.XXS, Picture(png), true);
        for (int i = 0; i < 2; i++)
          for (int j = 0; j < 3; j++) p2.puzzleState[i, j] = (i, j);
        p2.bestTime = 42;
        p2.firstTime = false;
        var p3 = new PuzzleData(Guid(3));
        p3.Set(S("Last one"), PuzzleSize.XXL, Picture(png), true);
        for (int i = 0; i < 14; i++)
          for (int j = 0; j < 21; j++) p3.puzzleState[i, j] = (13 - i, 20 - j);
        p3.currentTime = 25 * 3600 + 61;
        p3.bestTime = 99999;
        p3.firstTime = false;
        d.puzzles.Add(p1);
        d.puzzles.Add(p2);
        d.puzzles.Add(p3);
        d.currentPuzzle = p1;
        d.settings.showTimer = false;
        d.settings.musicVolume = 0.25f;
        d.settings.sfxVolume = 0.8f;
        return d;
      }
      case "spare": {
        // Six added and the first removed: capacity 8, five puzzles, change counter 7.
        d.version = S("0.9.1");
        for (int n = 1; n <= 6; n++) {
          var p = new PuzzleData(Guid(n));
          if (n % 2 == 0) p.Set(S("Puzzle " + n), (PuzzleSize)(n % 7), Picture(png), n % 4 == 0);
          d.puzzles.Add(p);
        }
        d.puzzles.RemoveAt(0);
        d.currentPuzzle = d.puzzles[4];
        return d;
      }
      case "unicode": {
        d.version = S("1.0.0");
        string[] names = { "Ελληνικά", "Русский", "العربية", "😀 emoji 👍🏽", "日本語のパズル", "a\u0000b",
                           new string('x', 300) };
        for (int n = 0; n < names.Length; n++) {
          var p = new PuzzleData(Guid(n + 1));
          p.Set(S(names[n]), PuzzleSize.XS, Picture(png), true);
          d.puzzles.Add(p);
        }
        d.currentPuzzle = d.puzzles[3];
        return d;
      }
      case "shared-guid": {
        // Two records with one identity (as a save edited by hand or by another tool may
        // hold), the later of them current.
        d.version = S("1.0.0");
        string[] names = { "First", "Second", "Third" };
        int[] ids = { 1, 2, 2 };
        for (int n = 0; n < names.Length; n++) {
          var p = new PuzzleData(Guid(ids[n]));
          p.Set(S(names[n]), PuzzleSize.XXS, Picture(png), true);
          d.puzzles.Add(p);
        }
        d.currentPuzzle = d.puzzles[2];
        return d;
      }
      case "large": {
        d.version = S("1.0.0");
        var p1 = new PuzzleData(Guid(1));
        p1.Set(S("A thousand pieces"), (PuzzleSize)9, Picture(png), true);
        for (int i = 0; i < 26; i++)
          for (int j = 0; j < 39; j++)
            if (i == 0 || j == 0 || i == 25 || j == 38) p1.puzzleState[i, j] = (i, j);
        p1.puzzleState[12, 20] = (13, 19);
        p1.puzzleState[13, 19] = (12, 20);
        p1.currentTime = 5 * 3600 + 7;
        var p2 = new PuzzleData(Guid(2));
        p2.Set(S("Harbour"), (PuzzleSize)7, Picture(png), false);
        p2.bestTime = 7200;
        p2.firstTime = false;
        var p3 = new PuzzleData(Guid(3));
        p3.Set(S("Meadow"), (PuzzleSize)8, Picture(png), true);
        p3.puzzleState[21, 32] = (21, 32);
        d.puzzles.Add(p1);
        d.puzzles.Add(p2);
        d.puzzles.Add(p3);
        d.currentPuzzle = p1;
        return d;
      }
      case "other-root": {
        var s = new Settings();
        s.musicVolume = 0.5f;
        return s;
      }
    }
    throw new ArgumentException("unknown case " + name);
  }
}

static class Describe {
  static string F(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }

  static string Str(string s) {
    if (s == null) return "null";
    var sb = new StringBuilder();
    foreach (byte b in Encoding.UTF8.GetBytes(s)) sb.Append(b.ToString("x2"));
    return "\"" + sb.ToString() + "\"";
  }

  static string Hash(byte[] bytes) {
    ulong h = 14695981039346656037UL;
    foreach (byte b in bytes) { h ^= b; h *= 1099511628211UL; }
    return bytes.Length + ":" + h.ToString("x16");
  }

  static void Puzzle(List<string> o, string at, PuzzleData p) {
    o.Add(at + ".guid=" + Str(p.guid));
    o.Add(at + ".puzzleName=" + Str(p.puzzleName));
    o.Add(at + ".puzzleSize=" + (int)p.puzzleSize);
    var s = p.serializedSprite;
    o.Add(at + ".serializedSprite=" + (s == null ? "null" :
        Hash(s.bytes) + " " + s.t_width + "x" + s.t_height + " " + F(s.s_width) + "x" + F(s.s_height)));
    o.Add(at + ".showBackground=" + p.showBackground);
    if (p.puzzleState == null) {
      o.Add(at + ".puzzleState=null");
    } else {
      var sb = new StringBuilder();
      sb.Append(p.puzzleState.GetLength(0) + "x" + p.puzzleState.GetLength(1) + ":");
      for (int i = 0; i < p.puzzleState.GetLength(0); i++)
        for (int j = 0; j < p.puzzleState.GetLength(1); j++)
          sb.Append(" " + p.puzzleState[i, j].Item1 + "," + p.puzzleState[i, j].Item2);
      o.Add(at + ".puzzleState=" + sb);
    }
    o.Add(at + ".isNull=" + p.isNull);
    o.Add(at + ".currentTime=" + p.currentTime);
    o.Add(at + ".bestTime=" + p.bestTime);
    o.Add(at + ".firstTime=" + p.firstTime);
  }

  public static List<string> Of(object root) {
    var o = new List<string>();
    var s = root as Settings;
    if (s != null) {
      o.Add("Settings " + s.showTimer + " " + F(s.musicVolume) + " " + F(s.sfxVolume));
      return o;
    }
    var d = (LocalData)root;
    o.Add("version=" + Str(d.version));
    o.Add("timePlayedBefore=" + F(d.timePlayedBefore));
    o.Add("dontShowRateNotifications=" + d.dontShowRateNotifications);
    o.Add("puzzles=" + d.puzzles.Count);
    for (int i = 0; i < d.puzzles.Count; i++) Puzzle(o, "puzzles[" + i + "]", d.puzzles[i]);
    int shared = d.currentPuzzle == null ? -2 : d.puzzles.FindIndex(p => ReferenceEquals(p, d.currentPuzzle));
    o.Add("currentPuzzle=" + (shared == -2 ? "null" : shared == -1 ? "separate" : "puzzles[" + shared + "]"));
    if (shared == -1) Puzzle(o, "currentPuzzle", d.currentPuzzle);
    o.Add("settings=" + d.settings.showTimer + " " + F(d.settings.musicVolume) + " " + F(d.settings.sfxVolume));
    return o;
  }
}

static class Program {
  static int Main(string[] args) {
    try {
      if (args.Length == 4 && args[0] == "write") {
        var graph = Cases.Make(args[1], File.ReadAllBytes(args[3]));
        using (var f = File.Create(args[2])) new BinaryFormatter().Serialize(f, graph);
        return 0;
      }
      if (args.Length == 4 && args[0] == "check") {
        object read;
        using (var f = File.OpenRead(args[2])) read = new BinaryFormatter().Deserialize(f);
        var expected = Describe.Of(Cases.Make(args[1], File.ReadAllBytes(args[3])));
        var actual = Describe.Of(read);
        int faults = 0;
        for (int i = 0; i < Math.Max(expected.Count, actual.Count); i++) {
          string e = i < expected.Count ? expected[i] : "(nothing)";
          string a = i < actual.Count ? actual[i] : "(nothing)";
          if (e != a) {
            Console.Error.WriteLine("expected " + e + "\n     got " + a);
            if (++faults == 10) break;
          }
        }
        if (faults > 0) return 1;
        Console.WriteLine(args[1] + ": all " + expected.Count + " values as expected");
        return 0;
      }
      if (args.Length == 2 && args[0] == "read") {
        object read;
        using (var f = File.OpenRead(args[1])) read = new BinaryFormatter().Deserialize(f);
        Console.WriteLine(read.GetType().FullName + ", " + Describe.Of(read).Count + " values");
        return 0;
      }
      if (args.Length == 3 && args[0] == "copy") {
        object read;
        using (var f = File.OpenRead(args[1])) read = new BinaryFormatter().Deserialize(f);
        using (var f = File.Create(args[2])) new BinaryFormatter().Serialize(f, read);
        return 0;
      }
      if (args.Length == 3 && args[0] == "bench") {
        byte[] file = File.ReadAllBytes(args[1]);
        int runs = int.Parse(args[2]);
        var reads = new List<double>();
        var writes = new List<double>();
        var reusedWrites = new List<double>();
        object graph = null;
        long size = 0;
        for (int r = 0; r < runs; r++) {
          var sw = Stopwatch.StartNew();
          graph = new BinaryFormatter().Deserialize(new MemoryStream(file));
          reads.Add(sw.Elapsed.TotalMilliseconds);
        }
        for (int r = 0; r < runs; r++) {
          var sw = Stopwatch.StartNew();
          var m = new MemoryStream();
          new BinaryFormatter().Serialize(m, graph);
          writes.Add(sw.Elapsed.TotalMilliseconds);
          size = m.Length;
        }
        var reused = new MemoryStream();
        for (int r = 0; r < runs + 1; r++) {
          reused.SetLength(0);
          var sw = Stopwatch.StartNew();
          new BinaryFormatter().Serialize(reused, graph);
          if (r > 0) reusedWrites.Add(sw.Elapsed.TotalMilliseconds);  // the first run grows it
        }
        var nullWrites = new List<double>();
        for (int r = 0; r < runs; r++) {
          var sw = Stopwatch.StartNew();
          new BinaryFormatter().Serialize(Stream.Null, graph);
          nullWrites.Add(sw.Elapsed.TotalMilliseconds);
        }
        reads.Sort();
        writes.Sort();
        reusedWrites.Sort();
        nullWrites.Sort();
        Console.WriteLine("serialize_ms=" + writes[runs / 2].ToString("F3") + " serialize_reused_ms=" +
                          reusedWrites[runs / 2].ToString("F3") + " serialize_null_ms=" +
                          nullWrites[runs / 2].ToString("F3") + " deserialize_ms=" +
                          reads[runs / 2].ToString("F3") + " bytes=" + size);
        return 0;
      }
      Console.Error.WriteLine("usage: Tessellary.exe write|check CASE FILE PICTURE | copy FILE OUT | bench FILE RUNS");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}

}  // namespace Interop
