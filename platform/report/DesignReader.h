#pragma once
// Reads a report design file (.rpt holding our XML). The format:
//
//   <report name="..." paper="210x297" margins="10,10,10,10">
//     <source from="Contatti c" select="..." where="..." orderBy="...">
//       <alias table="Contatti" name="c"/>
//     </source>
//     <selection>{Contatti.Privato} = 0</selection>
//     <formula name="INFO">''</formula>
//     <reportHeader height="20"> objects </reportHeader>
//     <pageHeader/> <group field="..."><header/><footer/></group> <details/>
//     <pageFooter/> <reportFooter/>
//     <subreport name="..." linkMain="RID" linkSub="FK_Contatto"> the same elements </subreport>
//   </report>
//
// Objects: <text>, <field name>, <formula name>, <special kind>, <line>, <box>,
// <picture file|column>, <sum name scope format>, <count scope>, <subreport name>, each
// with x, y, w, h (mm), font, size, bold, italic, align (left, right, center, top,
// bottom, vcenter), grow and format.

#include "ReportDesign.h"

namespace zelmor::report {

// Throws PlatformError (err::MissingFile, err::BadDesign).
std::shared_ptr<ReportDesign> readDesignFile(const QString &path);
std::shared_ptr<ReportDesign> readDesign(const QByteArray &xml, const QString &folder);

} // namespace zelmor::report
